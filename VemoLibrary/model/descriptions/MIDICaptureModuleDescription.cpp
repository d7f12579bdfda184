/*
 * Builds the description of the MIDI capture module: its module type, adapter factory, a
 * Start/Stop list parameter next to On, and help explaining that captured MIDI becomes a file to
 * drag into the host or the Files app.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "core/kernels/midi/MIDICaptureModuleParameters.h"

namespace vemo {

ModuleDescription makeMIDICaptureModuleDescription() {
    using P = MIDICaptureModuleParameter;
    using Item = MIDICaptureModuleParameterStartStopItem;
    using Type = ModuleParameterDescription::Type;
    // Start/Stop is a two-item list rather than an on/off switch, titled from the enum's start and
    // stop items.
    return ModuleDescription{
        ModuleType::midiCapture,
        makeMIDICaptureModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::startStop,
             {"Start/Stop", "Start/Stop",
              Type::list(listTitles<Item>({{Item::start, "Start"}, {Item::stop, "Stop"}}))}},
        }),
        ModuleHelp{
            "The module captures all incoming MIDI messages into a MIDI file that you can drag and "
            "drop into the host or the Files app. It's especially useful when you have a complex "
            "MIDI processor chain in your host or Vemo that you want to render into a plain MIDI "
            "file for further editing.",
            makeParameterHelp<P>({
                {P::startStop, "Starts or stops the capturing process."},
            }),
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
