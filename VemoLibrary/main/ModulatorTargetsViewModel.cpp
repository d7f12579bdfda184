/*
 * Turns the grid's modulation links for one modulator into picker rows and turns picks back into
 * link changes. updateLinks reads the links, finds each target's parameter in the parameter tree
 * and rebuilds the rows, each with its own intensity dial. select writes to the grid's links and
 * leaves the rows alone; they change only when updateLinks runs again. sections and the rows share
 * one numbering: section 0 is "None", and section s ≥ 1 is tree module s − 1.
 */
#include "VemoLibrary/main/ModulatorTargetsViewModel.h"

#include "VemoLibrary/controls/LinkIntensity.h"
#include "VemoLibrary/grid/ModuleGrid.h"
#include "VemoLibrary/model/VemoModule.h"

namespace vemo {

ModulatorTargetsViewModel::ModulatorTargetsViewModel(const ModuleViewModelState& state,
                                                     QObject* parent)
    : QObject(parent), modulatorModule(state.module), grid(state.moduleGrid),
      parameterTree(state.parameterTree) {
    // Builds the first rows, so a new model already shows its modulator's current links and the
    // free row.
    updateLinks();
}

QObject* ModulatorTargetsViewModel::make(const ModuleViewModelState& state, QObject* parent) {
    return new ModulatorTargetsViewModel(state, parent);
}

void ModulatorTargetsViewModel::updateLinks() {
    std::vector<ModulationLinks::Target> targets;
    if (grid && modulatorModule) targets = grid->modulationLinks().targets(*modulatorModule);

    std::vector<ParameterTreeViewModel::IndexPath> positions;
    for (const ModulationLinks::Target& target : targets) {
        const AUParameterAddress address = target.parameterAddress();
        ParameterTreeViewModel::IndexPath found = ParameterTreeViewModel::noTargetIndexPath;
        if (parameterTree) {
            const auto& modules = parameterTree->modules();
            // The inner break leaves only the inner loop; the outer condition ends the search,
            // since a match sets section to j + 1, which is at least 1. A target with no match in
            // the tree keeps noTargetIndexPath.
            for (std::size_t j = 0; j < modules.size() && found.section == 0; ++j)
                for (std::size_t k = 0; k < modules[j].parameters.size(); ++k)
                    if (modules[j].parameters[k].address == address) {
                        found = {static_cast<qsizetype>(j + 1), static_cast<qsizetype>(k)};
                        break;
                    }
        }
        positions.push_back(found);
    }
    // The free row takes the next slot number. For example, 3 targets give rows with slots 0 to 3,
    // where slot 3 is free; with maxLinks targets there is no free row.
    if (positions.size() < ModulationLinks::maxLinks)
        positions.push_back(ParameterTreeViewModel::noTargetIndexPath);

    // The old rows are kept until the announcement is out, so their dials can be released
    // afterwards; clear leaves the moved-from vector empty before it is refilled.
    std::vector<Link> old = std::move(rows);
    rows.clear();
    for (std::size_t i = 0; i < positions.size(); ++i)
        rows.push_back(makeLink(static_cast<int64_t>(i), positions[i]));
    Q_EMIT linksChanged();
    // The views let go of the old rows' controls with the announcement.
    for (const Link& link : old)
        if (link.intensity != nullptr) link.intensity->deleteLater();
}

ModulatorTargetsViewModel::Link
ModulatorTargetsViewModel::makeLink(int64_t slot, ParameterTreeViewModel::IndexPath selected) {
    // The dial is parented to this model; without a modulator it stays unbound.
    Link link{slot, selected, new AUParameterViewModel(this)};
    if (modulatorModule) bindLinkIntensity(*link.intensity, slot, *modulatorModule);
    return link;
}

void ModulatorTargetsViewModel::select(int slot, int section, int item) {
    if (!grid || !modulatorModule || !parameterTree) return;
    if (slot < 0 || static_cast<std::size_t>(slot) >= rows.size()) return;
    ModulationLinks& links = grid->modulationLinks();
    const std::optional<AUParameterAddress> address =
        parameterTree->parameterAddress({section, item});
    if (!address) {
        links.removeLink(slot, modulatorModule);
        return;
    }
    const std::shared_ptr<VemoModule> module =
        grid->lanes().module(ModuleAddress{static_cast<int64_t>(*address >> 32)});
    if (!module) return;
    links.setLink(slot, modulatorModule,
                  {module, ParameterIndex{static_cast<int64_t>(*address & 0xFFFF'FFFFu)}});
}

QVariantList ModulatorTargetsViewModel::linksVariant() const {
    QVariantList list;
    for (const Link& link : rows)
        list.append(QVariantMap{
            {QStringLiteral("slot"), static_cast<int>(link.slot)},
            {QStringLiteral("section"), static_cast<int>(link.selectedTarget.section)},
            {QStringLiteral("item"), static_cast<int>(link.selectedTarget.item)},
            {QStringLiteral("intensity"), QVariant::fromValue<QObject*>(link.intensity)},
        });
    return list;
}

QVariantList ModulatorTargetsViewModel::sections() const {
    // The leading "None" section with no items shifts every tree module to section j + 1, which
    // matches the index paths that updateLinks builds.
    QVariantList list{QVariantMap{{QStringLiteral("title"), QStringLiteral("None")},
                                  {QStringLiteral("items"), QStringList{}}}};
    if (!parameterTree) return list;
    for (const ParameterTreeViewModel::Module& module : parameterTree->modules()) {
        QStringList names;
        for (const ParameterTreeViewModel::Parameter& parameter : module.parameters)
            names.append(parameter.name);
        list.append(
            QVariantMap{{QStringLiteral("title"), module.name}, {QStringLiteral("items"), names}});
    }
    return list;
}

} // namespace vemo
