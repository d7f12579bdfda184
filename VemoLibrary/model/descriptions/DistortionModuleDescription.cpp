/*
 * Describes the distortion: an on switch, a Type choice of Saturation or Foldback, Drive and
 * Output gains in decibels, and Asymmetry and Mix percentages. Help is given for every parameter
 * except On.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/audio/DistortionModuleParameters.h"

namespace vemo {

// Drive is the gain into the curve and Output the gain after it, both in decibels. Asymmetry
// appears under the second title Dist Bias.
ModuleDescription makeDistortionModuleDescription() {
    using P = DistortionModuleParameter;
    using Item = DistortionModuleParameterTypeItem;
    using Type = ModuleParameterDescription::Type;
    // Per the Asymmetry help, 0% adds only odd harmonics, while any non-zero value adds even ones
    // plus a DC component. That is why the text points to the DC Blocker module. Its two
    // paragraphs are split by a blank line written as two newlines.
    return ModuleDescription{
        ModuleType::distortion,
        makeDistortionModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::type,
             {"Type", "Dist Type",
              Type::list(listTitles<Item>(
                  {{Item::saturation, "Saturation"}, {Item::foldback, "Foldback"}}))}},
            {P::drive, {"Drive", "Dist Drive", Type::unit(ParameterUnit::decibels)}},
            {P::asymmetry, {"Asymmetry", "Dist Bias", Type::unit(ParameterUnit::percent)}},
            {P::output, {"Output", "Dist Output", Type::unit(ParameterUnit::decibels)}},
            {P::mix, {"Mix", "Dist Mix", Type::unit(ParameterUnit::percent)}},
        }),
        ModuleHelp{
            "A distortion effect with Saturation and Sine Foldback curve options.",
            makeParameterHelp<P>({
                {P::type, "The type of the distortion effect: Saturation or Foldback."},
                {P::drive, "The amount of gain applied to the input signal."},
                {P::asymmetry,
                 "At 0%, the distortion algorithms only add odd harmonics. For non-zero values, "
                 "the input signal is asymmetrically distorted for positive and negative portions "
                 "of the waveform. This causes even harmonics to be added to the output signal."
                 "\n\n"
                 "Note: a non-zero value of the parameter introduces a DC component to the output "
                 "signal, and hence you may want to insert the DC Blocker module at some point "
                 "after this module to remove the DC offset."},
                {P::output, "The output gain."},
                {P::mix, "The effect dry/wet mix."},
            }),
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
