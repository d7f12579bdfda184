/*
 * Describes the noise gate module: the On switch followed by six parameters, three in decibels and
 * three in seconds, each with its own help line. Threshold and Hysteresis together set the levels
 * at which the gate opens and closes. Attack, Hold and Release set its timing once it has opened
 * or started to close.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/audio/NoiseGateModuleParameters.h"

namespace vemo {

ModuleDescription makeNoiseGateModuleDescription() {
    using P = NoiseGateModuleParameter;
    using Type = ModuleParameterDescription::Type;
    // The second titles are mostly abbreviated forms such as GateThrsh and Gate Att, and they
    // differ from the first title for every parameter but Hysteresis. Each parameter except On
    // also gets a help entry, keyed by the same enum values as the table.
    return ModuleDescription{
        ModuleType::noiseGate,
        makeNoiseGateModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::threshold, {"Threshold", "GateThrsh", Type::unit(ParameterUnit::decibels)}},
            {P::hysteresis, {"Hysteresis", "Hysteresis", Type::unit(ParameterUnit::decibels)}},
            {P::reduction, {"Reduction", "Gate Range", Type::unit(ParameterUnit::decibels)}},
            {P::attack, {"Attack", "Gate Att", Type::unit(ParameterUnit::seconds)}},
            {P::hold, {"Hold", "Gate Hold", Type::unit(ParameterUnit::seconds)}},
            {P::release, {"Release", "Gate Rel", Type::unit(ParameterUnit::seconds)}},
        }),
        ModuleHelp{
            "A fully featured noise gate module with a gain reduction meter.",
            makeParameterHelp<P>({
                {P::threshold, "The level above which the gate opens to allow the audio signal "
                               "to pass."},
                {P::hysteresis,
                 "The difference between the threshold values at which the gate opens and "
                 "closes. Useful for preventing the gate from rapidly opening and closing when "
                 "the input signal level is close to the threshold level."},
                {P::reduction, "The amount by which the signal is reduced when the gate is "
                               "closed."},
                {P::attack, "The time it takes to fully open the gate after the signal exceeds "
                            "the threshold fully."},
                {P::hold, "The time the gate remains open after the signal falls below the "
                          "threshold."},
                {P::release, "The time it takes to fully close the gate after the signal falls "
                             "below the threshold."},
            }),
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
