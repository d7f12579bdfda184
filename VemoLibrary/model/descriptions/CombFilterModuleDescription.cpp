/*
 * Describes the comb filter: an on switch and a Mode choice among frequency, time and pitch. These
 * are followed by Frequency, separate left and right Times, Blend, Feedback, Feedforward and two
 * filter cutoffs, all keyed by CombFilterModuleParameter. Every parameter except On gets help
 * text. The summary lists effects reached by combining Blend, Feedback and Feedforward with
 * modulation of Frequency or Time.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/audio/CombFilterModuleParameters.h"

namespace vemo {

// The table holds Frequency and both Time entries whatever the Mode. The help text ties which of
// them sets the delay to the selected mode. In the Pitch mode, the delay follows the input Pitch
// signal instead.
ModuleDescription makeCombFilterModuleDescription() {
    using P = CombFilterModuleParameter;
    using Item = CombFilterModuleParameterModeItem;
    using Type = ModuleParameterDescription::Type;
    // The help's Frequency range checks out as ten octaves: 19.5 × 2^10 = 19.5 × 1024 = 19968. Per
    // that text a frequency f means a delay of 1/f, so 19.5 Hz is about 51 ms and 19968 Hz about
    // 0.05 ms. FB Filter is a low-pass on the feedback path and HP Cutoff a high-pass on the
    // output, both in hertz like Frequency. Time L and Time R are in seconds. The second titles
    // are short forms such as Comb FB and Comb FF.
    return ModuleDescription{
        ModuleType::combFilter,
        makeCombFilterModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::mode,
             {"Mode", "Comb Mode",
              Type::list(listTitles<Item>(
                  {{Item::freq, "Freq"}, {Item::time, "Time"}, {Item::pitch, "Pitch"}}))}},
            {P::frequency, {"Frequency", "Comb Freq", Type::unit(ParameterUnit::hertz)}},
            {P::timeLeft, {"Time L", "CombTimeL", Type::unit(ParameterUnit::seconds)}},
            {P::timeRight, {"Time R", "CombTimeR", Type::unit(ParameterUnit::seconds)}},
            {P::blend, {"Blend", "Comb Blend", Type::unit(ParameterUnit::percent)}},
            {P::feedback, {"Feedback", "Comb FB", Type::unit(ParameterUnit::percent)}},
            {P::feedforward, {"Feedforward", "Comb FF", Type::unit(ParameterUnit::percent)}},
            {P::feedbackFilter, {"FB Filter", "Comb FBF", Type::unit(ParameterUnit::hertz)}},
            {P::highPassCutoff, {"HP Cutoff", "Comb HPF", Type::unit(ParameterUnit::hertz)}},
        }),
        ModuleHelp{
            "The universal comb filter module. It combines the feedback and feedfoward comb "
            "filters into one design that offers a lot of flexibility. Depending on the Blend, "
            "Feedback and Feedforward parameter values, and the type of modulation applied to "
            "the Frequency or Time parameters the module can be used to create many types of "
            "audio effects, such as feedback and feedforward comb filters, delay, resonator, "
            "doubler, chorus, flanger, slapback and vibrato.",
            makeParameterHelp<P>({
                {P::mode,
                 "The mode allows you to set the signal delay amount of the delay line in terms "
                 "of frequency, time or the input Pitch signal. Depending on the type of effect "
                 "you are trying to create one mode might be preferable over others."},
                {P::frequency,
                 "The comb filter cutoff frequency can be thought of as the inverse of the time "
                 "interval by which the signal is delayed by the delay line. The parameter is in "
                 "the [19.5, 19968] range, which spans exactly 10 octaves. The default value is "
                 "the frequency of the middle C note. This means, if you modulate it using the "
                 "MIDI Source that has its input set to Key Track and the target modulation "
                 "amount to 100%, the module can be used as a resonator. Simply set the input to "
                 "receive a short burst of noise when you play a MIDI note."},
                {P::timeLeft, "The time interval by which the left channel of the audio signal is "
                              "delayed by the delay line."},
                {P::timeRight, "The time interval by which the right channel of the audio signal "
                               "is delayed by the delay line."},
                {P::blend, "The amount of the summed signal of the input and feedback that's "
                           "sent to the module's output."},
                {P::feedback, "The amount of the delayed signal (the output of the delay line) "
                              "that's fed back into the delay line."},
                {P::feedforward, "The amount of the delayed signal (the output of the delay "
                                 "line) that's sent to the module's output."},
                {P::feedbackFilter, "The cutoff frequency of the low pass filter that's applied "
                                    "to the feedback signal to tame it."},
                {P::highPassCutoff, "The cutoff frequency of the high pass filter that's applied "
                                    "to the module's output signal. Useful for taming the low "
                                    "end."},
            }),
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
