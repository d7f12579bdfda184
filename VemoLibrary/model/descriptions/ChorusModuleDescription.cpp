/*
 * Describes the stereo chorus: an on switch, two LFO rates in hertz, and Intensity and Mix
 * percentages, with help texts keyed by ChorusModuleParameter.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/audio/ChorusModuleParameters.h"

namespace vemo {

ModuleDescription makeChorusModuleDescription() {
    using P = ChorusModuleParameter;
    using Type = ModuleParameterDescription::Type;
    // Rate 1 and Rate 2 are separate entries with separate help, one per LFO. The On entry has no
    // help text, and the second titles are abbreviated forms such as ChrusRate1.
    return ModuleDescription{
        ModuleType::chorus,
        makeChorusModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::rate1, {"Rate 1", "ChrusRate1", Type::unit(ParameterUnit::hertz)}},
            {P::rate2, {"Rate 2", "ChrusRate2", Type::unit(ParameterUnit::hertz)}},
            {P::intensity, {"Intensity", "ChrusDepth", Type::unit(ParameterUnit::percent)}},
            {P::mix, {"Mix", "Chorus Mix", Type::unit(ParameterUnit::percent)}},
        }),
        ModuleHelp{
            "A stereo chorus effect with two different LFOs driving delay lines. The range of "
            "the LFO rate parameters spans exactly 10 octaves.",
            makeParameterHelp<P>({
                {P::rate1, "The frequency of the LFO 1."},
                {P::rate2, "The frequency of the LFO 2."},
                {P::intensity, "The intensity of the chorus effect."},
                {P::mix, "The effect dry/wet mix."},
            }),
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
