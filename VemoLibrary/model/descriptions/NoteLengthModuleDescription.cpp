/*
 * Describes the note length module: the On switch, a Trigger list choosing note-on or note-off, a
 * tempo Sync list with Free, a Length in seconds and a sync Offset. When Sync is Free, Length sets
 * the note length; otherwise the help gives it as Offset times the Sync value. Every parameter
 * except On gets a help entry.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "VemoLibrary/model/descriptions/DescriptionLists.h"
#include "core/kernels/midi/NoteLengthModuleParameters.h"

namespace vemo {

ModuleDescription makeNoteLengthModuleDescription() {
    using P = NoteLengthModuleParameter;
    using Item = NoteLengthModuleParameterTriggerItem;
    using Type = ModuleParameterDescription::Type;
    // The two Trigger titles, Note-On and Note-Off, keyed by their enum items.
    const QStringList triggers =
        listTitles<Item>({{Item::noteOn, "Note-On"}, {Item::noteOff, "Note-Off"}});
    // With Offset at 200% and Sync at 1/8, the help's product rule gives a quarter-note length.
    // The Offset help reuses the shared 50-200% wording, with note length in place of rate.
    return ModuleDescription{
        ModuleType::noteLength,
        makeNoteLengthModuleAdapter,
        // Length and Offset share one short name: the editor shows one of the two.
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::trigger, {"Trigger", "NoteTrigger", Type::list(triggers)}},
            // "Free", then 1/128 ... 1/1.
            {P::sync, {"Sync", "LengthSync", Type::list(freeOrSyncDivisionItems(-7, 8))}},
            {P::length, {"Length", "NoteLength", Type::unit(ParameterUnit::seconds)}},
            {P::offset, {"Offset", "NoteLength", Type::unit(ParameterUnit::syncOffset)}},
        }),
        ModuleHelp{
            "The Note Length module controls the length of incoming notes. It can also be used to "
            "trigger notes from note-off events. When the Sync parameter is set to Free, the note "
            "length can be set in seconds using the Length parameter. Otherwise, the length is "
            "defined as the product of values of the Offset and Sync parameters.",
            makeParameterHelp<P>({
                {P::trigger, "The note-on or note-off event trigger type."},
                {P::sync, "The tempo-sync value."},
                {P::length, "The note length in seconds."},
                {P::offset, "A percentage value in the 50-200% range. At 100%, the note length is "
                            "the same as the value of the Sync parameter."},
            }),
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
