/*
 * Describes the oscilloscope module: its parameter table holds only the On switch, and its help is
 * a single sentence with no per-parameter help and no sections.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/audio/OscilloscopeModuleParameters.h"

namespace vemo {

ModuleDescription makeOscilloscopeModuleDescription() {
    using P = OscilloscopeModuleParameter;
    return ModuleDescription{
        ModuleType::oscilloscope,
        makeOscilloscopeModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
        }),
        ModuleHelp{
            "The module lets you visualise the audio waveform passing through it.",
            {},
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
