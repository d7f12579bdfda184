/*
 * Describes the voice activity module: its type, its adapter factory, a single On parameter and a
 * summary help text, with no per-parameter help and no extra help sections.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/audio/VoiceActivityModuleParameters.h"

namespace vemo {

ModuleDescription makeVoiceActivityModuleDescription() {
    using P = VoiceActivityModuleParameter;
    return ModuleDescription{
        ModuleType::voiceActivity,
        makeVoiceActivityModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
        }),
        ModuleHelp{
            "The module displays MIDI information as well as audio levels associated with each "
            "voice of the polyphony. The MIDI information includes note name, velocity and "
            "release velocity.",
            {},
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
