/*
 * Builds every module type's description once per process and serves lookups from it. The first
 * call to any lookup runs each builder in the table below, in table order, and files the result
 * under the type it reports, so table position never decides which slot a description lands in. A
 * type produced twice stops the process while the registry is built. A type that no builder
 * produced stops the process only when moduleDescription asks for it. The helpers at the end check
 * the static data the builders feed them and stop the process on a contradiction.
 */
#include "VemoLibrary/model/ModuleDescription.h"

#include "VemoLibrary/model/ModuleDescriptions.h"

#include <QtGlobal>

#include <array>
#include <mutex>

namespace vemo {

namespace {

using DescriptionBuilder = ModuleDescription (*)();

/// The builder of each module type, in type order.
constexpr std::array<DescriptionBuilder, moduleTypeCount> builders{
    makeAllPassModuleDescription,
    makeAmpEnvelopeModuleDescription,
    makeArpeggiatorModuleDescription,
    makeAudioToModModuleDescription,
    makeBalanceModuleDescription,
    makeChordModuleDescription,
    makeChorusModuleDescription,
    makeClipperModuleDescription,
    makeCombFilterModuleDescription,
    makeControlChangeModuleDescription,
    makeCompressorModuleDescription,
    makeCorrelationModuleDescription,
    makeDCBlockerModuleDescription,
    makeDegraderModuleDescription,
    makeDigitalDelayModuleDescription,
    makeDistortionModuleDescription,
    makeDSOscillatorModuleDescription,
    makeDualPanModuleDescription,
    makeEnvelopeGeneratorModuleDescription,
    makeEnvelopeFollowerModuleDescription,
    makeEQBandModuleDescription,
    makeEuclidModuleDescription,
    makeFixedPitchModuleDescription,
    makeFlangerModuleDescription,
    makeFMOperatorModuleDescription,
    makeGlideModuleDescription,
    makeLFOModuleDescription,
    makeLevelModuleDescription,
    makeMacroModuleDescription,
    makeMacroButtonModuleDescription,
    makeMeterModuleDescription,
    makeMIDICaptureModuleDescription,
    makeMIDIChannelModuleDescription,
    makeMIDILoggerModuleDescription,
    makeMIDISourceModuleDescription,
    makeMidSideModuleDescription,
    makeMonoModuleDescription,
    makeMultiplyAddModuleDescription,
    makeNoiseGateModuleDescription,
    makeNoiseOscillatorModuleDescription,
    makeNoteChanceModuleDescription,
    makeNoteEchoModuleDescription,
    makeNoteEventModuleDescription,
    makeNoteLengthModuleDescription,
    makeNotePadModuleDescription,
    makeNoteRangeModuleDescription,
    makeOscilloscopeModuleDescription,
    makePanicModuleDescription,
    makePhaseInverterModuleDescription,
    makePhaserModuleDescription,
    makePitchBendModuleDescription,
    makePitchFollowerModuleDescription,
    makePitchRatioModuleDescription,
    makeRandomModuleDescription,
    makeRectifierModuleDescription,
    makeRelativePitchModuleDescription,
    makeReverbModuleDescription,
    makeRingModModuleDescription,
    makeScaleModuleDescription,
    makeSimpleLFOModuleDescription,
    makeStereoDelayModuleDescription,
    makeStereoPanModuleDescription,
    makeStrummerModuleDescription,
    makeTransposerModuleDescription,
    makeVAFilterModuleDescription,
    makeVAOscillatorModuleDescription,
    makeVelocityModuleDescription,
    makeVibratoModuleDescription,
    makeVoiceActivityModuleDescription,
    makeVolumeModuleDescription,
    makeVPSOscillatorModuleDescription,
};

// Owns the descriptions and indexes them two ways: all lists them in builder-table order, and
// byType holds one pointer per type's raw index, or null for a type no builder produced.
struct Registry {
    std::vector<ModuleDescription> descriptions;
    std::vector<const ModuleDescription*> all;
    std::array<const ModuleDescription*, moduleTypeCount> byType{};
};

const Registry& registry() {
    // A function-local static is initialised exactly once, even under concurrent first calls, so
    // every later call reads finished data without locking.
    static const Registry built = [] {
        Registry r;
        r.descriptions.reserve(moduleTypeCount);
        for (DescriptionBuilder build : builders)
            r.descriptions.push_back(build());
        // Pointers are taken only after the last push_back, so growth of the vector cannot move an
        // element afterwards. Returning r moves the vector, and a moved vector keeps its buffer,
        // so the pointers stay valid.
        for (const ModuleDescription& d : r.descriptions) {
            const auto index = static_cast<std::size_t>(d.type);
            // An index past the array would mean a type value outside the type count. A slot
            // already filled means two builders report the same type, for example two builders
            // both returning Reverb.
            if (index >= r.byType.size() || r.byType[index] != nullptr)
                inconsistentModuleData("module registry", rawValue(d.type));
            r.byType[index] = &d;
            r.all.push_back(&d);
        }
        return r;
    }();
    return built;
}

} // namespace

void inconsistentModuleData(const char* what, const QString& detail) {
    qFatal("Inconsistent %s: %s", what, qPrintable(detail));
}

// Out-of-range values and types with no builder both reach the fatal call, which never returns, so
// the dereference below only ever sees a real description.
const ModuleDescription& moduleDescription(ModuleType type) {
    const auto index = static_cast<std::size_t>(type);
    const ModuleDescription* d = index < moduleTypeCount ? registry().byType[index] : nullptr;
    if (d == nullptr) inconsistentModuleData("module registry", QString::number(index));
    return *d;
}

const std::vector<const ModuleDescription*>& allModuleDescriptions() {
    return registry().all;
}

// Built once and shared, so every module's parameter 0 refers to the same two-item list.
const ModuleParameterDescription& onParameterDescription() {
    static const ModuleParameterDescription on{QStringLiteral("On"), QStringLiteral("On"),
                                               ModuleParameterDescription::Type::onOff()};
    return on;
}

HelpSections makeHelpSections(std::initializer_list<std::pair<QString, QString>> sections) {
    HelpSections result;
    result.reserve(sections.size());
    for (const auto& [title, text] : sections) {
        // Compares each new title with all earlier ones, so a list of n sections costs n²
        // comparisons. For example, ("Tips", a), ("Tips", b) stops the process at the second pair.
        for (const auto& [existing, unused] : result)
            if (existing == title) inconsistentModuleData("help sections", title);
        result.emplace_back(title, text);
    }
    return result;
}

} // namespace vemo
