/*
 * Builds the description of the stereo flanger audio module: module type, adapter factory, and a
 * table of delay in seconds, LFO rate in hertz, and feedback and mix percentages, each with a help
 * line.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/audio/FlangerModuleParameters.h"

namespace vemo {

ModuleDescription makeFlangerModuleDescription() {
    using P = FlangerModuleParameter;
    using Type = ModuleParameterDescription::Type;
    // Short names use the "Flngr" or "Flanger" prefix, and Rate's help states a ten-octave range,
    // so its top value is 2^10 = 1024 times its bottom.
    return ModuleDescription{
        ModuleType::flanger,
        makeFlangerModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::delay, {"Delay", "Flngr Delay", Type::unit(ParameterUnit::seconds)}},
            {P::rate, {"Rate", "Flngr Rate", Type::unit(ParameterUnit::hertz)}},
            {P::feedback, {"Feedback", "Flanger FB", Type::unit(ParameterUnit::percent)}},
            {P::mix, {"Mix", "Flanger Mix", Type::unit(ParameterUnit::percent)}},
        }),
        ModuleHelp{
            "A stereo flanger effect.",
            makeParameterHelp<P>({
                {P::delay, "The maximum amount of delay."},
                {P::rate, "The frequency of the modulating LFO. The parameter range spans exactly "
                          "10 octaves."},
                {P::feedback, "The amount of the effect signal that is routed back to the input."},
                {P::mix, "The effect dry/wet mix."},
            }),
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
