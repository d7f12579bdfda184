/*
 * Describes the noise oscillator module: the On switch, a four-item noise Type list and a linear
 * Level in percent. Its help adds a Tuned section explaining that this type downsamples white
 * noise at eight times the input pitch frequency.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/audio/NoiseOscillatorModuleParameters.h"

namespace vemo {

ModuleDescription makeNoiseOscillatorModuleDescription() {
    using P = NoiseOscillatorModuleParameter;
    using Item = NoiseOscillatorModuleParameterTypeItem;
    using Type = ModuleParameterDescription::Type;
    // The Pink, Warm, White and Tuned titles are given per enum item, and Tuned also titles the
    // help section, so renaming one means renaming the other. The newline in that section
    // separates its two sentences.
    return ModuleDescription{
        ModuleType::noiseOscillator,
        makeNoiseOscillatorModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::type,
             {"Type", "Noise Type",
              Type::list(listTitles<Item>({{Item::pink, "Pink"},
                                           {Item::warm, "Warm"},
                                           {Item::white, "White"},
                                           {Item::tuned, "Tuned"}}))}},
            {P::level, {"Level", "Noise Level", Type::unit(ParameterUnit::percent)}},
        }),
        ModuleHelp{
            "A noise oscillator module. The module output is a sum of the input and noise "
            "signals.",
            makeParameterHelp<P>({
                {P::type, "The type of the noise signal."},
                {P::level, "The amplitude of the noise signal, expressed linearly."},
            }),
            makeHelpSections({
                {"Tuned", "The Tuned type follows the input pitch signal by downsampling white "
                          "noise.\n"
                          "The sampling rate is set to 8 times the input pitch frequency, "
                          "creating a pitch-tracking noise effect."},
            }),
        },
    };
}

} // namespace vemo
