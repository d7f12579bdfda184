/*
 * Describes the balance module as an on switch plus one Pan percentage. Its parameter enum comes
 * from the stereo level header it shares with the dual pan module.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/audio/StereoLevelModuleParameters.h"

namespace vemo {

ModuleDescription makeBalanceModuleDescription() {
    using P = BalanceModuleParameter;
    using Type = ModuleParameterDescription::Type;
    // The empty braces leave Pan without per-parameter help.
    return ModuleDescription{
        ModuleType::balance,
        makeBalanceModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::pan, {"Pan", "Pan", Type::unit(ParameterUnit::percent)}},
        }),
        ModuleHelp{
            "The module lets you control the relative levels of the left and right channels of "
            "a signal.",
            {},
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
