/*
 * Describes the monophonic note module: the On switch and a two-item Mode list choosing Stack or
 * Queue, with one help line explaining both note orders.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/midi/MonoModuleParameters.h"

namespace vemo {

ModuleDescription makeMonoModuleDescription() {
    using P = MonoModuleParameter;
    using Item = MonoModuleParameterModeItem;
    using Type = ModuleParameterDescription::Type;
    // The Mode titles are given per enum item through listTitles rather than as a bare string
    // list. They must keep matching the Stack and Queue names that the Mode help text uses.
    return ModuleDescription{
        ModuleType::mono,
        makeMonoModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::mode,
             {"Mode", "Mono Mode",
              Type::list(listTitles<Item>({{Item::stack, "Stack"}, {Item::queue, "Queue"}}))}},
        }),
        ModuleHelp{
            "The module only produces one held note at a time and is generally useful to control "
            "how MIDI note events are delivered to a synth to play monophonically.",
            makeParameterHelp<P>({
                {P::mode,
                 "The module offers 2 modes: Stack and Queue. In the Stack mode, note events are "
                 "output from the module in the First-In-Last-Out order. In the Queue mode, note "
                 "events are output in the First-In-First-Out order. The Stack mode is "
                 "particularly useful for recreating monophonic synth behaviour."},
            }),
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
