/*
 * Describes the reverb module for the model: its ModuleType, its adapter factory, a nine-row
 * parameter table and the help page. Predelay, Room Size and Decay use the seconds unit, HSF Freq
 * uses hertz, and the other amounts use percent. The Mix row's short name is Reverb, not Mix.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/audio/ReverbModuleParameters.h"

namespace vemo {

ModuleDescription makeReverbModuleDescription() {
    using P = ReverbModuleParameter;
    using Type = ModuleParameterDescription::Type;
    // Help entries are keyed by enum value and listed in a different order from the table, with
    // Predelay fifth rather than first. A new parameter needs a row in the table, and it may also
    // get a help entry, just as On has none.
    return ModuleDescription{
        ModuleType::reverb,
        makeReverbModuleAdapter,
        // Listed in the editor's reading order: Predelay first among the sound parameters.
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::predelay, {"Predelay", "Predelay", Type::unit(ParameterUnit::seconds)}},
            {P::roomSize, {"Room Size", "Room Size", Type::unit(ParameterUnit::seconds)}},
            {P::decay, {"Decay", "Decay", Type::unit(ParameterUnit::seconds)}},
            {P::reflect, {"Reflect", "Reflect", Type::unit(ParameterUnit::percent)}},
            {P::diffuse, {"Diffuse", "Diffuse", Type::unit(ParameterUnit::percent)}},
            {P::hsfFrequency, {"HSF Freq", "HSF Freq", Type::unit(ParameterUnit::hertz)}},
            {P::hsfDecay, {"HSF Decay", "HSF Decay", Type::unit(ParameterUnit::percent)}},
            {P::mix, {"Mix", "Reverb", Type::unit(ParameterUnit::percent)}},
        }),
        ModuleHelp{
            "A high-quality algorithmic reverb effect.",
            makeParameterHelp<P>({
                {P::roomSize, "Simulates the size of the reverberant space."},
                {P::decay, "Duration for reverb to decrease by 60dB."},
                {P::reflect, "Intensity of early reflections in the reverb."},
                {P::diffuse, "Amount of reverb diffusion."},
                {P::predelay, "Initial delay before reverb starts."},
                {P::hsfFrequency, "Frequency above which additional damping is applied."},
                {P::hsfDecay, "Amount of damping applied to high frequencies."},
                {P::mix, "The effect dry/wet mix."},
            }),
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
