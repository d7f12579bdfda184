/*
 * Assembles the meter module's description from its type, adapter factory, parameter table and
 * help text. The function only builds and returns values and keeps no state.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/audio/MeterModuleParameters.h"

namespace vemo {

ModuleDescription makeMeterModuleDescription() {
    using P = MeterModuleParameter;
    using Type = ModuleParameterDescription::Type;
    // Reset is declared as a trigger rather than a value with a unit, and its two titles are
    // identical. The help passes {} for per-parameter help, so only the summary text describes
    // Reset.
    return ModuleDescription{
        ModuleType::meter,
        makeMeterModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::reset, {"Reset", "Reset", Type::trigger()}},
        }),
        ModuleHelp{
            "The module lets you visualise the audio signal level passing through it. The meter "
            "holds max peaks for 1s. The text above the meter displays the max peak value. "
            "Tapping on it resets it. When the signal is clipping the metering components turn "
            "red.",
            {},
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
