/*
 * Describes the VPS oscillator module: On plus Phase, Skew, Formants and Level rows, with a help
 * page made only of sections. Per the help, Formants at 50% gives classic phase distortion and
 * values above 100% add formants, so its percent range runs past 100. Skew and Formants also set
 * the (x, y) breakpoint shown on the waveform graph.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/audio/VPSOscillatorModuleParameters.h"

namespace vemo {

// Phase uses the oscillatorPhase unit, as in the VA oscillator. Skew, Formants and Level are
// percents, and per its help, Level is on a linear scale.
ModuleDescription makeVPSOscillatorModuleDescription() {
    using P = VPSOscillatorModuleParameter;
    using Type = ModuleParameterDescription::Type;
    // The Phase and Level section texts repeat the VA oscillator's parameter help word for word,
    // so a change to one does not reach the other. The Waveform Graph section maps horizontal
    // drags to Skew and vertical drags to Formants. It also notes that with both at 50%, the phase
    // line is straight.
    return ModuleDescription{
        ModuleType::vpsOscillator,
        makeVPSOscillatorModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::phase, {"Phase", "VPS Phase", Type::unit(ParameterUnit::oscillatorPhase)}},
            {P::skew, {"Skew", "VPS Skew", Type::unit(ParameterUnit::percent)}},
            {P::formants, {"Formants", "Formants", Type::unit(ParameterUnit::percent)}},
            {P::level, {"Level", "VPS Level", Type::unit(ParameterUnit::percent)}},
        }),
        // Skew and Formants are explained together, so every text is a section of its own and
        // the help page reads in this order.
        ModuleHelp{
            "The oscillator module uses the Vector Phaseshaping synthesis algorithm, which is a "
            "generalisation of the classic Phase Distortion (PD) method.",
            {},
            makeHelpSections({
                {"Skew & Formants",
                 "When the Formants parameter is set to 50% the module behaves like a classic PD "
                 "oscillator. Setting Skew closer to 0% or 100% turns the sinusoid into a "
                 "saw-like shape. When the parameter value is very close to these extremes you "
                 "may hear some aliasing. The aliasing could be considered part of the appeal of "
                 "the classic PD sound, so experiment with it to taste. You can also use the Key "
                 "Track as a modulation source to deal with aliasing for higher-pitched "
                 "notes.\n\nWhen the Formants parameter is to a value closer to either 0% or 100% "
                 "the waveform shape becomes pulse-like. Modulate the Skew parameter to achieve "
                 "the PWM-style effect.\n\nWhen the Formants parameter value is above 100% you "
                 "will start hearing formants as the module starts squeezing more sinusoid cycles "
                 "in a single oscillator cycle. Modulate the parameter for interesting "
                 "effects.\n\nFinally, both of these parameters can be modulated at audio-rates "
                 "for even more tasty sound."},
                {"Phase", "The phase of the oscillator when it receives a note-on event. When "
                          "it's set to 100% the phase is never retriggered."},
                {"Level", "The amplitude of the waveform. The value is expressed linearly."},
                {"Waveform Graph",
                 "The graph displays the waveform the oscillator is generating. Drag it "
                 "horizontally or vertically to adjust the Skew or Formants parameter "
                 "correspondingly. Double-tap the graph to reset the parameters to their default "
                 "values.\n\nThe dashed line shows how the phase of the sinusoid is distorted. "
                 "The line starts at the 0% phase and ends at 100%. When both the Skew and "
                 "Formants parameters are set to 50%, the line is straight, indicating that the "
                 "sinusoid is not distorted. Adjusting either of these parameters creates a "
                 "breakpoint, introducing phase distortion. The Skew and Formants parameters set "
                 "the (x,y) coordinates of the breakpoint."},
            }),
        },
    };
}

} // namespace vemo
