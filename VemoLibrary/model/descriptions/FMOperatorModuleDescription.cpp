/*
 * Builds the description of the FM operator audio module: its module type, adapter factory, a
 * table of mix, intensity, feedback and level after the shared On parameter, and help texts
 * explaining how the audio input modulates a sine carrier whose frequency comes from the incoming
 * Pitch signal.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/audio/FMOperatorModuleParameters.h"

namespace vemo {

ModuleDescription makeFMOperatorModuleDescription() {
    using P = FMOperatorModuleParameter;
    using Type = ModuleParameterDescription::Type;
    // Mix is titled "FM" with short name "FM Mix"; its help describes a linear blend, so at 25%
    // the output is three quarters input and one quarter FM signal. Intensity is the only
    // parameter here with the multiplier unit.
    return ModuleDescription{
        ModuleType::fmOperator,
        makeFMOperatorModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::mix, {"FM", "FM Mix", Type::unit(ParameterUnit::percent)}},
            {P::intensity, {"Intensity", "FM Intensity", Type::unit(ParameterUnit::multiplier)}},
            {P::feedback, {"Feedback", "FM FB", Type::unit(ParameterUnit::percent)}},
            {P::level, {"Level", "FM Level", Type::unit(ParameterUnit::percent)}},
        }),
        ModuleHelp{
            "A simple FM operator module. The module generates a sine carrier and uses the audio "
            "input as a modulator. The incoming Pitch signal is used to set the carrier's "
            "frequency.",
            makeParameterHelp<P>({
                {P::mix, "When set to 0%, the module output is the same as the input. Conversely, "
                         "when set to 100%, the output is a pure FM signal. For values between "
                         "0% and 100%, the output is a linear combination of two."},
                {P::intensity, "The intensity of FM modulation aka Index of Modulation."},
                {P::feedback, "The amount of self-modulation. Feedback introduces a DC component "
                              "to the output signal, and hence you may want to insert the DC "
                              "Blocker module at some point after this module to remove the DC "
                              "offset."},
                {P::level, "The amplitude of the FM signal. The value is expressed linearly."},
            }),
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
