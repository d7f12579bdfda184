/*
 * Builds the description of the MIDI channel module, which either blocks messages on other
 * channels or rewrites every message's channel to the chosen one.
 */
#include "VemoLibrary/model/ModuleDescriptions.h"
#include "VemoLibrary/model/descriptions/DescriptionLists.h"
#include "core/kernels/midi/MIDIChannelModuleParameters.h"

namespace vemo {

ModuleDescription makeMIDIChannelModuleDescription() {
    using P = MIDIChannelModuleParameter;
    using Item = MIDIChannelModuleParameterModeItem;
    using Type = ModuleParameterDescription::Type;
    // Channel is a list of sixteen numbered items from numberedItems, one per MIDI channel; both
    // modes read it, and the help sits in the summary, so parameter help is empty.
    return ModuleDescription{
        ModuleType::midiChannel,
        makeMIDIChannelModuleAdapter,
        makeParameterTable<P>({
            {P::on, onParameterDescription()},
            {P::mode,
             {"Mode", "Mode",
              Type::list(listTitles<Item>({{Item::filter, "Filter"}, {Item::modify, "Modify"}}))}},
            {P::channel, {"Channel", "Channel", Type::list(numberedItems(16))}},
        }),
        ModuleHelp{
            "In the Filter mode, messages whose channel values don't match the specified value are "
            "blocked by the module. In the Modify mode, all messages pass through with their "
            "channels converted to the specified value.",
            {},
            makeHelpSections({}),
        },
    };
}

} // namespace vemo
