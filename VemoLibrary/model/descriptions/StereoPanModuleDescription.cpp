/*
 * Describes the stereo pan module: On, Pan and Spread rows in percent, with help for both
 * parameters and for the panner graph.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/audio/StereoLevelModuleParameters.h"

namespace vemo {

ModuleDescription makeStereoPanModuleDescription() {
    using P = StereoPanModuleParameter;
    using Type = ModuleParameterDescription::Type;
    // The Panner Graph section maps horizontal drags to Pan and vertical drags to Spread, and
    // double-tap resets them to defaults, so its wording must follow the parameter names. The
    // parameter enum comes from the StereoLevel header.
    return ModuleDescription{
        ModuleType::stereoPan,
        makeStereoPanModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::pan, {"Pan", "Pan", Type::unit(ParameterUnit::percent)}},
            {P::spread, {"Spread", "Spread", Type::unit(ParameterUnit::percent)}},
        }),
        ModuleHelp{
            "The module lets you position left and right channel signals in the stereo field.",
            makeParameterHelp<P>({
                {P::pan, "The centre position of the stereo spread."},
                {P::spread, "The maximum stereo spread amount."},
            }),
            makeHelpSections({
                {"Panner Graph",
                 "The graph displays where the left and right channels are placed in the stereo "
                 "field. Drag it horizontally or vertically to adjust the Pan or Spread parameter "
                 "correspondingly. Double-tap the graph to reset the parameters to their default "
                 "values."},
            }),
        },
    };
}

} // namespace vemo
