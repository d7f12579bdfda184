/*
 * Builds the description of the fixed pitch module, which outputs its own Pitch signal instead of
 * the incoming one; the Mode list chooses whether the Note list or the Frequency value in hertz
 * sets the pitch.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "VemoLibrary/model/ValueNameTables.h"
#include "core/kernels/modulation/StaticPitchModuleParameters.h"

namespace vemo {

// Both Note and Frequency stay in the table whatever the mode; per the help, only the one matching
// Mode sets the pitch.
ModuleDescription makeFixedPitchModuleDescription() {
    using P = FixedPitchModuleParameter;
    using Mode = FixedPitchModuleParameterModeItem;
    using Type = ModuleParameterDescription::Type;
    // Both ranges span ten octaves, so 10% of modulation is one octave in either mode: the note
    // range covers 120 semitones (12 per 10%), and the frequency range runs from 19.5 Hz to 19.5 ×
    // 2^10 = 19968 Hz.
    return ModuleDescription{
        ModuleType::fixedPitch,
        makeFixedPitchModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::mode,
             {"Mode", "Mode",
              Type::list(listTitles<Mode>({{Mode::note, "Note"}, {Mode::frequency, "Freq"}}))}},
            // C-2 to C8: the ten octaves of the kernel's note range.
            {P::note, {"Note", "Note", Type::list(noteNames(0, 120))}},
            {P::frequency, {"Frequency", "Frequency", Type::unit(ParameterUnit::hertz)}},
        }),
        ModuleHelp{
            "A Pitch Processor module that generates a new Pitch signal ignoring the incoming "
            "one.",
            makeParameterHelp<P>({
                {P::mode,
                 "The module offers 2 modes: Note and Freq. In the Note mode, the pitch is set by "
                 "the Note parameter. In the Freq mode, it is set by the Frequency parameter."},
                {P::note,
                 "The pitch as a MIDI note name, used in the Note mode. The parameter is in the "
                 "[C-2, C8] range, which spans exactly 10 octaves, so a modulation of 10% changes "
                 "the pitch by an octave."},
                {P::frequency,
                 "The pitch as a frequency in hertz, used in the Freq mode. The parameter is in "
                 "the [19.5, 19968] range, which spans exactly 10 octaves, so a modulation of 10% "
                 "changes the pitch by an octave."},
            }),
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
