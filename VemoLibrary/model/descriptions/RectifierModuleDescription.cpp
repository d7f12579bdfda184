/*
 * Builds the Rectifier module's description. It joins ModuleType::rectifier, its adapter factory,
 * a parameter table keyed by RectifierModuleParameter and the help texts. Each row holds a long
 * name, a short name and a value type, and On reuses the shared onParameterDescription() row.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/audio/RectifierModuleParameters.h"

namespace vemo {

// Builds a new description on each call and caches nothing, so callers that need one instance must
// keep it themselves.
ModuleDescription makeRectifierModuleDescription() {
    using P = RectifierModuleParameter;
    using Type = ModuleParameterDescription::Type;
    // On has no help entry. The Sinusoid Graph section maps horizontal drags to Rectify and
    // vertical drags to DC Offset, so its text must change whenever those parameters are renamed.
    return ModuleDescription{
        ModuleType::rectifier,
        makeRectifierModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::rectify, {"Rectify", "Rectifier", Type::unit(ParameterUnit::percent)}},
            {P::dcOffset, {"DC Offset", "DC Offset", Type::unit(ParameterUnit::percent)}},
        }),
        ModuleHelp{
            "The Rectifier module introduces asymmetric digital distortion to the signal.",
            makeParameterHelp<P>({
                {P::rectify,
                 "The amount of asymmetry introduced to the negative portion of the signal. At "
                 "50%, the effect is equivalent to half-wave and at 100%, full-wave "
                 "rectification."},
                {P::dcOffset, "The amount of DC offset added to the signal."},
            }),
            makeHelpSections({
                {"Sinusoid Graph",
                 "The graph displays how a sinusoid with a unity amplitude would be transformed "
                 "by the module given the parameters. Drag it horizontally or vertically to "
                 "adjust the Rectify or DC Offset parameter correspondingly. Double-tap the graph "
                 "to reset the parameters to their default values."},
            }),
        },
    };
}

} // namespace vemo
