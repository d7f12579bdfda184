/*
 * Describes the Control Change module: an on switch, a Channel choice, a CC number choice taken
 * from midiControllerTitles and an integer Value. Help is given for the last three.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "VemoLibrary/model/ValueNameTables.h"
#include "VemoLibrary/model/descriptions/DescriptionLists.h"
#include "core/kernels/midi/ControlChangeModuleParameters.h"

namespace vemo {

ModuleDescription makeControlChangeModuleDescription() {
    using P = ControlChangeModuleParameter;
    using Type = ModuleParameterDescription::Type;
    // numberedItems(16) yields "1" to "16", so the channel list index = channel - 1; for example,
    // index 9 shows "10". Per the summary, a CC message is produced on each change of Value.
    return ModuleDescription{
        ModuleType::controlChange,
        makeControlChangeModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::channel, {"Channel", "Channel", Type::list(numberedItems(16))}},
            {P::ccNumber, {"CC Number", "CC Number", Type::list(midiControllerTitles())}},
            {P::value, {"Value", "CC Value", Type::unit(ParameterUnit::integer)}},
        }),
        ModuleHelp{
            "The Control Change module lets you use a slider to generate MIDI CC messages. A new "
            "message is produced whenever the Value parameter is changed.",
            makeParameterHelp<P>({
                {P::channel, "The channel of the generated MIDI messages"},
                {P::ccNumber, "The CC number of the generated MIDI message."},
                {P::value, "The CC value of the generated MIDI message."},
            }),
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
