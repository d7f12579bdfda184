/*
 * Builds the description of the macro button modulator, whose on/off Macro parameter produces a 0%
 * or 100% signal and whose Smooth time in seconds sets the transition between the two.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "VemoLibrary/model/descriptions/ModulatorDescriptionTexts.h"
#include "core/kernels/modulation/SimpleModulatorModuleParameters.h"

namespace vemo {

ModuleDescription makeMacroButtonModuleDescription() {
    using P = MacroButtonModuleParameter;
    using Type = ModuleParameterDescription::Type;
    // Macro uses the onOff type rather than the percent unit of the Macro module's parameter; the
    // summary ends with a space so modulatorViewsHelp follows in the same paragraph.
    return ModuleDescription{
        ModuleType::macroButton,
        makeMacroButtonModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::macro, {"Macro", "Macro", Type::onOff()}},
            {P::smooth, {"Smooth", "Smooth", Type::unit(ParameterUnit::seconds)}},
        }),
        ModuleHelp{
            QString("The module generates a modulation signal that follows the state of a toggle "
                    "parameter. It can be used to modulate any parameter. The module passes audio "
                    "and MIDI through unchanged. ") +
                modulatorViewsHelp,
            makeParameterHelp<P>({
                {P::macro,
                 "The state of the modulation signal: 0% when off, 100% when on. The button "
                 "changes the state as soon as it is touched, not when it is released. Sliding "
                 "the finger out of the button and back in toggles between the previous and the "
                 "new state."},
                {P::smooth, "The time constant of the transition between the two states."},
            }),
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
