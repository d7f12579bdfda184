/*
 * Describes the note event module, which turns its Event percentage into note-on and note-off
 * events using the Note, Channel and Velocity parameters. Note and Channel are list parameters
 * built from shared helpers, while Event and Velocity are unit parameters. The help explains the
 * 50% switching point and the push button that drives Event.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "VemoLibrary/model/ValueNameTables.h"
#include "VemoLibrary/model/descriptions/DescriptionLists.h"
#include "core/kernels/midi/NoteEventModuleParameters.h"

namespace vemo {

ModuleDescription makeNoteEventModuleDescription() {
    using P = NoteEventModuleParameter;
    using Type = ModuleParameterDescription::Type;
    // Event is a percentage, not an on/off value: per its help, a rise above 50% sends note-on and
    // a fall to 50% or below sends note-off, so exactly 50% counts as off. The Note list spans
    // note numbers 0 to 120, and 120 / 12 gives its ten octaves, while numberedItems(16) matches
    // the sixteen MIDI channels.
    return ModuleDescription{
        ModuleType::noteEvent,
        makeNoteEventModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::event, {"Event", "Event", Type::unit(ParameterUnit::percent)}},
            // C-2 ... C8: exactly 10 octaves, so a tenth of the range is one octave.
            {P::note, {"Note", "Note", Type::list(noteNames(0, 120))}},
            {P::channel, {"Channel", "Channel", Type::list(numberedItems(16))}},
            {P::velocity, {"Velocity", "Velocity", Type::unit(ParameterUnit::integer)}},
        }),
        ModuleHelp{
            "The Note Event module is designed for triggering note-on and note-off events. It's "
            "simple yet very versatile. You can create algorithmic compositions by modulating its "
            "parameters. It can also be used to trigger envelopes or retrigger LFOs, even when "
            "Vemo is inserted as an audio effect with no MIDI input. Events can be triggered via "
            "the user interface, automation, or modulation.",
            makeParameterHelp<P>({
                {P::event,
                 "This is the module's primary parameter and can take values within the [0%, "
                 "100%] range. When the value exceeds 50%, the module generates a note-on event. "
                 "Once the value drops to 50% or lower, it generates a corresponding note-off "
                 "event.\nThe note-on and note-off events can also be triggered by touching the "
                 "push button. The state change occurs on touch (rather than release). "
                 "Additionally, toggling between the previous and new states can be done by "
                 "sliding the finger in and out of the button area, allowing "
                 "performance-oriented gestures. The button displays the currently held note."},
                {P::note,
                 "The note value of the generated events.\nThe parameter is in [C-2, C8] range, "
                 "which spans exactly 10 octaves. Therefore, if you modulate the parameter by "
                 "10%, its value will change by an octave."},
                {P::channel, "The channel value of the generated events."},
                {P::velocity, "The velocity value of the generated note-on events."},
            }),
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
