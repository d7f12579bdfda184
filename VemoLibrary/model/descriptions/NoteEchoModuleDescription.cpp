/*
 * Describes the note echo module: the On switch, Thru, a tempo Sync list with Free, a Delay in
 * seconds, a sync Offset, Repeats and two ramps. When Sync is Free, the Delay parameter sets the
 * echo time; otherwise the help gives it as Offset times the Sync value. Every parameter except On
 * has a help entry keyed by the same enum.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "VemoLibrary/model/descriptions/DescriptionLists.h"
#include "core/kernels/midi/NoteEchoModuleParameters.h"

namespace vemo {

ModuleDescription makeNoteEchoModuleDescription() {
    using P = NoteEchoModuleParameter;
    using Type = ModuleParameterDescription::Type;
    // Offset takes the syncOffset unit, so at 100% with Sync at 1/4 the help's product rule gives
    // a quarter-note echo. The Sync and Offset help texts copy the shared syncHelp and
    // syncOffsetHelp wording, with delay in place of rate.
    return ModuleDescription{
        ModuleType::noteEcho,
        makeNoteEchoModuleAdapter,
        // Delay and Offset share one short name: the editor shows one of the two.
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::thru, {"Thru", "Thru", Type::onOff()}},
            // "Free", then 1/128 ... 1/1.
            {P::sync, {"Sync", "Echo Sync", Type::list(freeOrSyncDivisionItems(-7, 8))}},
            {P::delay, {"Delay", "Echo Delay", Type::unit(ParameterUnit::seconds)}},
            {P::offset, {"Offset", "Echo Delay", Type::unit(ParameterUnit::syncOffset)}},
            {P::repeats, {"Repeats", "Repeats", Type::unit(ParameterUnit::integer)}},
            {P::pitchRamp, {"Pitch Ramp", "Pitch Ramp", Type::unit(ParameterUnit::semitones)}},
            {P::velocityRamp, {"Vel Ramp", "Vel Ramp", Type::unit(ParameterUnit::integer)}},
        }),
        ModuleHelp{
            "The Note Echo module repeats incoming note-on and note-off messages. When the Sync "
            "parameter is set to Free, the delay amount can be set in seconds using the Delay "
            "parameter. Otherwise, the delay is defined as the product of values of the Offset "
            "and Sync parameters.",
            makeParameterHelp<P>({
                {P::thru, "When enabled, the incoming note-on and note-off events are passed to "
                          "the output. Disable it to send only the delayed notes to the output."},
                {P::sync, "The tempo-sync value."},
                {P::delay, "The delay amount in seconds."},
                {P::offset, "A percentage value in the 50-200% range. At 100%, the delay amount "
                            "is the same as the value of the Sync parameter."},
                {P::repeats, "The repetition count."},
                {P::pitchRamp, "The transposition amount of each delay repeat."},
                {P::velocityRamp, "The offset amount of the velocity of each delay repeat."},
            }),
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
