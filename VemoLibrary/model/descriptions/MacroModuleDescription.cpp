/*
 * Builds the description of the macro modulator, whose single Macro parameter in percent becomes a
 * unipolar modulation signal from 0% to 100%.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "VemoLibrary/model/descriptions/ModulatorDescriptionTexts.h"
#include "core/kernels/modulation/SimpleModulatorModuleParameters.h"

namespace vemo {

ModuleDescription makeMacroModuleDescription() {
    using P = MacroModuleParameter;
    using Type = ModuleParameterDescription::Type;
    // Unlike the macro button there is no Smooth parameter, so the table holds only On and Macro,
    // and the summary text runs straight into modulatorViewsHelp after a space.
    return ModuleDescription{
        ModuleType::macro,
        makeMacroModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::macro, {"Macro", "Macro", Type::unit(ParameterUnit::percent)}},
        }),
        ModuleHelp{
            QString("The module generates a modulation signal that follows the value of a single "
                    "parameter. It can be used to modulate any parameter. The module passes audio "
                    "and MIDI through unchanged. ") +
                modulatorViewsHelp,
            makeParameterHelp<P>({
                {P::macro,
                 "The value of the modulation signal. The signal is unipolar, from 0% to 100%."},
            }),
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
