/*
 * Describes the mid-side balance module: the On switch plus one percentage parameter, whose help
 * explains what the -100%, 0% and +100% settings do.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/audio/StereoLevelModuleParameters.h"

namespace vemo {

ModuleDescription makeMidSideModuleDescription() {
    using P = MidSideModuleParameter;
    using Type = ModuleParameterDescription::Type;
    // Hair spaces around the slash keep the two words apart without a full-width gap.
    const QString midSide = QStringLiteral("Mid\u200A/\u200ASide");
    // The midSide string fills both titles of its parameter, so the hair spaces appear wherever
    // either title is shown. Only that parameter gets per-parameter help, and On gets none.
    return ModuleDescription{
        ModuleType::midSide,
        makeMidSideModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::midSide, {midSide, midSide, Type::unit(ParameterUnit::percent)}},
        }),
        ModuleHelp{
            "The module lets you control the mid-side balance of a stereo signal. It can be used "
            "to process mid and side signals separately before recombining them.",
            makeParameterHelp<P>({
                {P::midSide,
                 "At 0%, the signal is passed through unaltered. At -100%, the side signal is "
                 "removed, and only the mid signal is output. At +100%, the mid signal is removed, "
                 "and only the side signal is output. Note that converting the side signal to "
                 "mono will result in silence."},
            }),
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
