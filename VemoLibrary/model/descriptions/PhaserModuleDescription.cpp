/*
 * Describes the stereo phaser module: the On switch, an LFO Rate in hertz, and Feedback and Mix in
 * percent, each with a help line.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/audio/PhaserModuleParameters.h"

namespace vemo {

ModuleDescription makePhaserModuleDescription() {
    using P = PhaserModuleParameter;
    using Type = ModuleParameterDescription::Type;
    // Rate, in hertz, is the only parameter not in percent, and its help claims a 10-octave span,
    // so a range change must keep that text true. Help covers every parameter but On.
    return ModuleDescription{
        ModuleType::phaser,
        makePhaserModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::rate, {"Rate", "Phaser Rate", Type::unit(ParameterUnit::hertz)}},
            {P::feedback, {"Feedback", "Phaser FB", Type::unit(ParameterUnit::percent)}},
            {P::mix, {"Mix", "Phaser Mix", Type::unit(ParameterUnit::percent)}},
        }),
        ModuleHelp{
            "A stereo phaser effect.",
            makeParameterHelp<P>({
                {P::rate,
                 "The frequency of the LFO. The parameter range spans exactly 10 octaves."},
                {P::feedback, "The amount of the effect signal that is routed back to the input."},
                {P::mix, "The effect dry/wet mix."},
            }),
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
