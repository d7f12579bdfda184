/*
 * Builds the view model of one lane from the grid's lane. It copies the lane's type, modules,
 * routing and expansion, and makes one editor view model per module through the factory. It works
 * out once the external counts and menu texts for input and output. Menu positions turn into
 * routings through routing() and back through position(). A chosen position goes to the grid,
 * which stores it and calls setInput or setOutput back. The grid is held through a QPointer, so
 * once it is destroyed the calls to it are skipped.
 */
#include "VemoLibrary/grid/LaneViewModel.h"

#include "VemoLibrary/grid/LaneTypeNames.h"
#include "VemoLibrary/grid/ModuleGrid.h"
#include "VemoLibrary/grid/RoutingInfo.h"
#include "VemoLibrary/model/VemoModule.h"

#include <algorithm>
#include <cmath>

namespace vemo {

namespace {

/// Bus 1 to 4 follow the external choices.
constexpr int internalBusChoices = static_cast<int>(RoutingInfo::internalBusCount);

QString routingKind(bool carriesAudio) {
    return carriesAudio ? QStringLiteral("Audio") : QStringLiteral("MIDI");
}

// Example for kind "Audio", direction "In" and externalCount 2: "No Input", "Audio In 1", "Audio
// In 2", then "Audio Bus 1" up to "Audio Bus 4". That is seven choices, which routing() numbers 0
// to 6.
QStringList choiceNames(const QString& none, const QString& kind, const QString& direction,
                        int externalCount) {
    QStringList names{none};
    for (int n = 1; n <= externalCount; ++n)
        names.append(kind + u' ' + direction + u' ' + QString::number(n));
    for (int b = 1; b <= internalBusChoices; ++b)
        names.append(kind + QStringLiteral(" Bus ") + QString::number(b));
    return names;
}

// Picks the one RoutingInfo count that matches the kind (audio or MIDI) and the direction.
int externalCount(const RoutingInfo& routing, bool carriesAudio, bool isInput) {
    const int64_t count =
        carriesAudio
            ? (isInput ? routing.externalAudioInputCount : routing.externalAudioOutputCount)
            : (isInput ? routing.externalMIDIInputCount : routing.externalMIDIOutputCount);
    return static_cast<int>(count);
}

} // namespace

LaneViewModel::LaneViewModel(int laneIndex, int typeIndex, const ModuleLane& lane,
                             ModuleGrid& moduleGrid, ParameterTreeViewModel& parameterTree,
                             const ModuleViewModelFactory& factory, QObject* parent)
    : QObject(parent), index(laneIndex), indexInType(typeIndex), laneType(lane.type),
      moduleObjects(lane.modules), inputRouting(lane.input), outputRouting(lane.output),
      expanded(lane.isExpanded), grid(&moduleGrid) {
    // Without a factory, modules() stays empty while laneModules() still lists every module, and
    // moduleViewModel() then returns null.
    if (factory) {
        for (const std::shared_ptr<VemoModule>& module : moduleObjects)
            moduleViewModels.append(factory(module, laneType, moduleGrid, parameterTree, this));
    }
    const bool inputAudio = laneInputCarriesAudio(laneType);
    const bool outputAudio = laneOutputCarriesAudio(laneType);
    // Each side counts with its own kind: an Instrument lane counts MIDI inputs but audio outputs.
    inputCount = externalCount(moduleGrid.routingInfo(), inputAudio, true);
    outputCount = externalCount(moduleGrid.routingInfo(), outputAudio, false);
    inputChoiceNames = choiceNames(QStringLiteral("No Input"), routingKind(inputAudio),
                                   QStringLiteral("In"), inputCount);
    outputChoiceNames = choiceNames(QStringLiteral("No Output"), routingKind(outputAudio),
                                    QStringLiteral("Out"), outputCount);
}

LaneViewModel::~LaneViewModel() = default;

void LaneViewModel::setStripOffset(double stripOffset) {
    // A NaN or infinite offset is ignored and the old one kept; a negative one becomes 0.
    if (std::isfinite(stripOffset)) offset = std::max(stripOffset, 0.0);
}

void LaneViewModel::setStripPlace(double stripOffset, int revealedModule) {
    setStripOffset(stripOffset);
    // A position outside the lane's modules means there is nothing to reveal.
    revealed = revealedModule >= 0 && revealedModule < static_cast<int>(moduleObjects.size())
                   ? revealedModule
                   : -1;
}

QString LaneViewModel::displayName() const {
    return laneTypeName(laneType) + u' ' + QString::number(indexInType + 1);
}

// Modules match by address, not by object identity. The view model at the same position is
// returned, and QList::value gives null past the list's end.
QObject* LaneViewModel::moduleViewModel(const VemoModule& module) const {
    for (std::size_t i = 0; i < moduleObjects.size(); ++i)
        if (moduleObjects[i]->address() == module.address())
            return moduleViewModels.value(static_cast<qsizetype>(i));
    return nullptr;
}

void LaneViewModel::setInput(const LaneRouting& input) {
    if (inputRouting == input) return;
    inputRouting = input;
    Q_EMIT inputChanged();
}

void LaneViewModel::setOutput(const LaneRouting& output) {
    if (outputRouting == output) return;
    outputRouting = output;
    Q_EMIT outputChanged();
}

void LaneViewModel::setExpanded(bool isExpanded) {
    if (expanded == isExpanded) return;
    expanded = isExpanded;
    Q_EMIT isExpandedChanged();
}

// Example with externalCount 2: 0 is Off 0, 1 and 2 are External 0 and 1, 3 to 6 are Bus 0 to 3,
// and -1 or 7 gives none.
std::optional<LaneRouting> LaneViewModel::routing(int position, int externalCount) {
    if (position < 0 || position > externalCount + internalBusChoices) return std::nullopt;
    if (position == 0) return LaneRouting{LaneRoutingType::off, 0};
    if (position <= externalCount) return LaneRouting{LaneRoutingType::external, position - 1};
    return LaneRouting{LaneRoutingType::bus, position - externalCount - 1};
}

// The inverse of routing() for routings within the counts. There is no range check, so a larger
// index gives a position past the end of the choice list.
int LaneViewModel::position(const LaneRouting& routing, int externalCount) {
    switch (routing.type) {
    case LaneRoutingType::off:
        return 0;
    case LaneRoutingType::external:
        return static_cast<int>(routing.index) + 1;
    case LaneRoutingType::bus:
        return externalCount + static_cast<int>(routing.index) + 1;
    }
    // Reached only for a value outside the three enumerators.
    return 0;
}

void LaneViewModel::setSelectedInputIndex(int position) {
    const std::optional<LaneRouting> chosen = routing(position, inputCount);
    // The lane's own routing stays as it is until the grid's view model calls setInput after the
    // grid has stored the choice.
    if (chosen && grid) grid->setLaneInput(*chosen, static_cast<std::size_t>(index));
}

void LaneViewModel::setSelectedOutputIndex(int position) {
    const std::optional<LaneRouting> chosen = routing(position, outputCount);
    // Same as the input, with the output count, and the change comes back through setOutput.
    if (chosen && grid) grid->setLaneOutput(*chosen, static_cast<std::size_t>(index));
}

void LaneViewModel::toggleExpanded() {
    // The view animates the change (collapse: ease-in, expand: ease-out, 1/6 s).
    setExpanded(!expanded);
    // The grid gets the already toggled value, after isExpandedChanged has gone out.
    if (grid) grid->setLaneExpanded(expanded, static_cast<std::size_t>(index));
}

// A selected position outside the choice list shows as empty text, because QStringList::value
// returns an empty string.
QString LaneViewModel::debugDescription() const {
    return QStringLiteral("# LaneViewModel #\nNOTE: Quick Look in Memory Debugger ends up leaking "
                          "the object.\nname: ") +
           displayName() + QStringLiteral("\ntype: ") + laneTypeName(laneType) +
           QStringLiteral("\ninput: ") + inputChoiceNames.value(selectedInputIndex()) +
           QStringLiteral("\noutput: ") + outputChoiceNames.value(selectedOutputIndex());
}

} // namespace vemo
