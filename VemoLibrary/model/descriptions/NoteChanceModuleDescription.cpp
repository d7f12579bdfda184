/*
 * Describes the note chance module: the On switch and a percent Chance parameter, help for Chance,
 * and a Log section describing the view of the last seven processed notes.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/midi/NoteChanceModuleParameters.h"

namespace vemo {

ModuleDescription makeNoteChanceModuleDescription() {
    using P = NoteChanceModuleParameter;
    using Type = ModuleParameterDescription::Type;
    // Chance uses the percent unit to match the 0% and 100% endpoints its help describes. On is
    // the only parameter left without help.
    return ModuleDescription{
        ModuleType::noteChance,
        makeNoteChanceModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::chance, {"Chance", "Chance", Type::unit(ParameterUnit::percent)}},
        }),
        ModuleHelp{
            "The Note Chance module allows MIDI notes to pass through based on a specified "
            "probability.",
            makeParameterHelp<P>({
                {P::chance, "Sets the probability of note passage.\nAt 0%, all notes are "
                            "blocked; at 100%, all notes pass through."},
            }),
            makeHelpSections({
                {"Log", "The log view displays the last 7 processed notes, indicating whether "
                        "each was blocked or passed."},
            }),
        },
    };
}

} // namespace vemo
