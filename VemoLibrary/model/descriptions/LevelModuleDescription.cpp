/*
 * Builds the description of the level audio module, whose one parameter besides On scales the
 * signal linearly in percent.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/audio/StereoLevelModuleParameters.h"

namespace vemo {

ModuleDescription makeLevelModuleDescription() {
    using P = LevelModuleParameter;
    using Type = ModuleParameterDescription::Type;
    // Parameter help is empty; the Mute section instead explains that muting sets Level to 0% and
    // unmuting restores the earlier value.
    return ModuleDescription{
        ModuleType::level,
        makeLevelModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::level, {"Level", "Level", Type::unit(ParameterUnit::percent)}},
        }),
        ModuleHelp{
            "The module adjusts the amplitude of the incoming signal linearly.",
            {},
            makeHelpSections({
                {"Mute", "The Mute toggle is linked to the Level parameter. When muted, the Level "
                         "is set to 0%. Unmuting restores the Level to its previous value."},
            }),
        },
    };
}

} // namespace vemo
