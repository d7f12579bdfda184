/*
 * Describes the virtual-analog oscillator module: fourteen waveform titles, Phase and Sync rows
 * with their own units, Shape, Level and Ring amounts in percent, and help for each. The waveform
 * titles are built before the table and passed to its list type. The help texts describe what the
 * oscillator does with each value, and this file only carries them.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/audio/VAOscillatorModuleParameters.h"

namespace vemo {

// Phase uses the oscillatorPhase unit and Sync uses the multiplier unit. Shape, Level and Ring are
// percents.
ModuleDescription makeVAOscillatorModuleDescription() {
    using P = VAOscillatorModuleParameter;
    using Item = VAOscillatorModuleParameterWaveformItem;
    using Type = ModuleParameterDescription::Type;
    // There is one title for each of the fourteen waveform items. The Shape help says only some
    // waveforms respond to Shape, and the Sync help limits hard sync to the classic types.
    const QStringList waveforms = listTitles<Item>({
        {Item::sawtooth, "Sawtooth"},
        {Item::sine, "Sine"},
        {Item::square, "Square"},
        {Item::triangle, "Triangle"},
        {Item::parabolicSine, "Parabolic Sine"},
        {Item::alternatingSine, "Alternating Sine"},
        {Item::bipolarSquarePulse, "Bipolar Square Pulse"},
        {Item::bipolarSquaredSine, "Bipolar Squared Sine"},
        {Item::fullWaveRectifiedSine, "Full-Wave Rectified Sine"},
        {Item::halfWaveRectifiedSine, "Half-Wave Rectified Sine"},
        {Item::rectangle, "Rectangle"},
        {Item::trapezoid, "Trapezoid"},
        {Item::triangleSawtooth, "Triangle-Sawtooth"},
        {Item::triangularPulse, "Triangular Pulse"},
    });
    // Every short name carries a VA prefix except Waveform's, which is Oscillator. The Ring help
    // describes 0% as input plus oscillator, 100% as their product and values in between as a
    // linear mix. It also warns that non-zero values can add DC and points to the DC Blocker
    // module.
    return ModuleDescription{
        ModuleType::vaOscillator,
        makeVAOscillatorModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::waveform, {"Waveform", "Oscillator", Type::list(waveforms)}},
            {P::phase, {"Phase", "VA Phase", Type::unit(ParameterUnit::oscillatorPhase)}},
            {P::shape, {"Shape", "VA Shape", Type::unit(ParameterUnit::percent)}},
            {P::sync, {"Sync", "VA Sync", Type::unit(ParameterUnit::multiplier)}},
            {P::level, {"Level", "VA Level", Type::unit(ParameterUnit::percent)}},
            {P::ring, {"Ring", "VA Ring", Type::unit(ParameterUnit::percent)}},
        }),
        ModuleHelp{
            "A virtual analog oscillator module. It comes with a wide variety of waveforms, some "
            "of which can be further tweaked with the Shape parameter. Additionally, the "
            "oscillator can ring modulate the input signal. The module uses the incoming Pitch "
            "signal to set the oscillator's frequency.",
            makeParameterHelp<P>({
                {P::waveform, "The waveform of the oscillator."},
                {P::phase, "The phase of the oscillator when it receives a note-on event. When "
                           "it's set to 100% the phase is never retriggered."},
                {P::shape, "Some waveforms can be further tweaked using this parameter."},
                {P::sync, "The amount of hard sync for the oscillator. This parameter is only "
                          "available for the classic waveform types."},
                {P::level, "The amplitude of the waveform. The value is expressed linearly."},
                {P::ring,
                 "When set to 0%, the module output is the sum of the input and the oscillator "
                 "signals. Conversely, when set to 100%, the output is the product of the "
                 "signals. For values between 0% and 100%, the output is a linear combination of "
                 "the two.\n\nNote: a non-zero value of the parameter may introduce a DC "
                 "component to the output signal, and hence you may want to insert the DC "
                 "Blocker module at some point after this module to remove the DC offset."},
            }),
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
