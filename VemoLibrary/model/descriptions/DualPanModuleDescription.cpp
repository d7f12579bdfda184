/*
 * Describes the dual pan module: an on switch plus separate Left and Right pan percentages. It
 * uses the parameter enum from the stereo level header shared with the balance module.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/audio/StereoLevelModuleParameters.h"

namespace vemo {

ModuleDescription makeDualPanModuleDescription() {
    using P = DualPanModuleParameter;
    using Type = ModuleParameterDescription::Type;
    // The per-parameter help is empty. The summary lists channel swapping and mono conversion as
    // uses of the two independent pans.
    return ModuleDescription{
        ModuleType::dualPan,
        makeDualPanModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::left, {"Left", "Pan L", Type::unit(ParameterUnit::percent)}},
            {P::right, {"Right", "Pan R", Type::unit(ParameterUnit::percent)}},
        }),
        ModuleHelp{
            "The module lets you pan left and right channel signals independently. It can be "
            "used to create interesting stereo effects. The module is also useful for swapping "
            "stereo channels or converting a stereo signal to mono.",
            {},
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
