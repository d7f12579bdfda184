/*
 * Builds the description of the MIDI logger module, whose only parameter is On, so it needs no
 * parameter type alias and has no parameter help.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/midi/MIDILoggerModuleParameters.h"

namespace vemo {

ModuleDescription makeMIDILoggerModuleDescription() {
    using P = MIDILoggerModuleParameter;
    // The help sections document the Copy and Clear actions from the long-press menu; Copy puts
    // the log on the pasteboard as CSV.
    return ModuleDescription{
        ModuleType::midiLogger,
        makeMIDILoggerModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
        }),
        ModuleHelp{
            "The MIDI Logger module logs incoming MIDI events, displaying the DAW position, "
            "channel number, message type, and value. It can be used to monitor all incoming MIDI "
            "data as well as to observe how your MIDI module chain transforms incoming MIDI "
            "messages. Long pressing anywhere on the console UI will bring up the actions menu.",
            {},
            makeHelpSections({
                {"Copy", "The action lets you copy the MIDI log into the system's pasteboard, in "
                         "CSV format. You can then paste the text into a spreadsheet app for "
                         "further analysis."},
                {"Clear", "The action clears the log."},
            }),
        },
    };
}

} // namespace vemo
