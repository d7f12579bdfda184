/*
 * Describes the audio-to-modulation module: an on switch and a Depth percentage, keyed by
 * AudioToModModuleParameter. Its help explains that the modulation is the left and right average,
 * running at the sample rate. The adapter factory is passed uncalled.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/modulation/SimpleModulatorModuleParameters.h"

namespace vemo {

ModuleDescription makeAudioToModModuleDescription() {
    using P = AudioToModModuleParameter;
    using Type = ModuleParameterDescription::Type;
    // Only Depth has per-parameter help. The On entry comes from the shared
    // onParameterDescription.
    return ModuleDescription{
        ModuleType::audioToMod,
        makeAudioToModModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::depth, {"Depth", "Mod Depth", Type::unit(ParameterUnit::percent)}},
        }),
        ModuleHelp{
            "The module generates a modulation signal equal to the average of the left and right "
            "channels of its audio input. The modulation runs at the sample rate, so modulating "
            "the level of an oscillator produces amplitude modulation, and modulating the cutoff "
            "frequency of a filter produces frequency modulation effects.",
            makeParameterHelp<P>({
                {P::depth, "The amplitude of the modulation signal."},
            }),
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
