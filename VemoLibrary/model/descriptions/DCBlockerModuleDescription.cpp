/*
 * Describes the DC blocker: an on switch and a cutoff Frequency in hertz, with help on that cutoff
 * and a Graph section.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/audio/DCBlockerModuleParameters.h"

namespace vemo {

ModuleDescription makeDCBlockerModuleDescription() {
    using P = DCBlockerModuleParameter;
    using Type = ModuleParameterDescription::Type;
    // Per the Graph section, the dashed line shows only when DC offset is present in the input,
    // and its absence means the module can be removed. The summary names ring modulation and
    // asymmetric distortion as sources of that offset, matching the Distortion module's Asymmetry
    // help.
    return ModuleDescription{
        ModuleType::dcBlocker,
        makeDCBlockerModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::frequency, {"Frequency", "Frequency", Type::unit(ParameterUnit::hertz)}},
        }),
        ModuleHelp{
            "The DC Blocker module removes the DC offset from the input audio signal. Processes "
            "like ring modulation or asymmetric distortion can introduce a DC component to the "
            "audio signal, use this module to filter it out.",
            makeParameterHelp<P>({
                {P::frequency, "The cutoff frequency of the DC filter."},
            }),
            makeHelpSections({
                {"Graph",
                 "The graph provides a visual indication of the magnitude of the DC component "
                 "present in the input audio signal. If the dashed line is visible, it means there "
                 "is some DC offset in the signal. Otherwise, the module is not required and can "
                 "be removed."},
            }),
        },
    };
}

} // namespace vemo
