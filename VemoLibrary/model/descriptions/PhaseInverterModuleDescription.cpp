/*
 * Describes the phase inverter module: the On switch plus two on/off switches, Left and Right,
 * that invert each channel on its own. The help is one sentence with no per-parameter help.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/audio/StereoLevelModuleParameters.h"

namespace vemo {

ModuleDescription makePhaseInverterModuleDescription() {
    using P = PhaseInverterModuleParameter;
    using Type = ModuleParameterDescription::Type;
    return ModuleDescription{
        ModuleType::phaseInverter,
        makePhaseInverterModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::left, {"Left", "Left", Type::onOff()}},
            {P::right, {"Right", "Right", Type::onOff()}},
        }),
        ModuleHelp{
            "The module lets you invert the phase of the left and right channels independently.",
            {},
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
