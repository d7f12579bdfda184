/*
 * Describes the distortion synthesis oscillator: an on switch, a Phase in the oscillator phase
 * unit, and Shape, Harmonics and Level percentages. It has help per parameter and a section on the
 * waveform graph.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/audio/DSOscillatorModuleParameters.h"

namespace vemo {

// Shape and Harmonics are the two values the waveform graph edits. A horizontal drag moves Shape
// between square at 0% and sawtooth at 100%, and a vertical drag moves Harmonics. A double-tap
// restores the default shape.
ModuleDescription makeDSOscillatorModuleDescription() {
    using P = DSOscillatorModuleParameter;
    using Type = ModuleParameterDescription::Type;
    // Phase is the only entry with the oscillatorPhase unit. Per its help, 100% is a special value
    // under which note-on never retriggers the phase. Level is expressed linearly, not in
    // decibels.
    return ModuleDescription{
        ModuleType::dsOscillator,
        makeDSOscillatorModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::phase, {"Phase", "DS Phase", Type::unit(ParameterUnit::oscillatorPhase)}},
            {P::shape, {"Shape", "DS Shape", Type::unit(ParameterUnit::percent)}},
            {P::harmonics, {"Harmonics", "DS Hrmncs", Type::unit(ParameterUnit::percent)}},
            {P::level, {"Level", "DS Level", Type::unit(ParameterUnit::percent)}},
        }),
        ModuleHelp{
            "A distortion synthesis oscillator module that can morph its waveform between a "
            "square and a sawtooth.",
            makeParameterHelp<P>({
                {P::phase, "The phase of the oscillator when it receives a note-on event. When "
                           "it's set to 100% the phase is never retriggered."},
                {P::shape, "At 0% the oscillator is generating a waveform that's closer to a "
                           "square, while at 100% it's closer to a sawtooth."},
                {P::harmonics, "The harmonic richness of the generated waveform. Modulate the "
                               "parameter for a filter sweep-like sounds."},
                {P::level, "The amplitude of the waveform. The value is expressed linearly."},
            }),
            makeHelpSections({
                {"Waveform Graph",
                 "The graph displays the waveform the oscillator is generating. Drag it "
                 "horizontally to morph the shape between a square and a sawtooth or vertically "
                 "to adjust harmonic richness. Double-tap the graph to reset to the default "
                 "shape."},
            }),
        },
    };
}

} // namespace vemo
