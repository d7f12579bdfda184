/*
 * Describes the volume module: its type, its adapter factory, an On parameter and two decibel
 * parameters, Volume and Gain, with a one-line summary and no per-parameter help.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/audio/StereoLevelModuleParameters.h"

namespace vemo {

ModuleDescription makeVolumeModuleDescription() {
    using P = VolumeModuleParameter;
    using Type = ModuleParameterDescription::Type;
    return ModuleDescription{
        ModuleType::volume,
        makeVolumeModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::volume, {"Volume", "Volume", Type::unit(ParameterUnit::decibels)}},
            {P::gain, {"Gain", "Gain", Type::unit(ParameterUnit::decibels)}},
        }),
        ModuleHelp{
            "The module adjusts the gain of the incoming signal in decibels.",
            {},
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
