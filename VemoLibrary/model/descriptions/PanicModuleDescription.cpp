/*
 * Describes the panic module, whose single parameter is a trigger. The help says that triggering
 * it sends All Notes Off on every channel downstream on its lane.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/midi/PanicModuleParameters.h"

namespace vemo {

ModuleDescription makePanicModuleDescription() {
    using P = PanicModuleParameter;
    using Type = ModuleParameterDescription::Type;
    return ModuleDescription{
        ModuleType::panic,
        makePanicModuleAdapter,
        // No power switch: parameter 0 is the trigger itself.
        makeParameterTable<P>({
            {P::panic, {"Panic", "Panic", Type::trigger()}},
        }),
        ModuleHelp{
            "When triggered the module sends the \"All Notes Off\" MIDI message on all channels "
            "downstream on the lane it's on.",
            {},
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
