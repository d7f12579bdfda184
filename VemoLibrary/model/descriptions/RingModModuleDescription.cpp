/*
 * Describes the Ring Mod module: its type, its adapter factory, a table with On, Frequency and
 * Character rows, and help texts for the two sound parameters. Frequency appears under the short
 * name Ring Mod.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/audio/RingModModuleParameters.h"

namespace vemo {

ModuleDescription makeRingModModuleDescription() {
    using P = RingModModuleParameter;
    using Type = ModuleParameterDescription::Type;
    // The Frequency help gives a range of 8 to 8192 Hz. The "exactly 10 octaves" claim follows
    // from 8192 / 8 = 1024 = 2^10, so the text must be kept in step with the range if either
    // changes.
    return ModuleDescription{
        ModuleType::ringMod,
        makeRingModModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::frequency, {"Frequency", "Ring Mod", Type::unit(ParameterUnit::hertz)}},
            {P::character, {"Character", "Character", Type::unit(ParameterUnit::percent)}},
        }),
        ModuleHelp{
            "The Ring Mod module is inspired by analog ring modulator circuits. It produces "
            "richer harmonic content compared to pure digital ring modulation. The module's input "
            "acts as a modulator to the sinusoid carrier.",
            makeParameterHelp<P>({
                {P::frequency,
                 "The carrier frequency.\nIt ranges from 8Hz to 8192Hz, spanning exactly 10 "
                 "octaves. The default value is the frequency of the note an octave below middle "
                 "C. If you modulate it using the MIDI Source module with its input set to Key "
                 "Track and the target modulation amount to 100%, the carrier frequency will "
                 "follow MIDI notes."},
                {P::character,
                 "The tonal quality of the ring modulation.\nLower values tend to create a "
                 "mellower, smoother sound, whereas higher values produce a harsher, more intense "
                 "sound."},
            }),
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
