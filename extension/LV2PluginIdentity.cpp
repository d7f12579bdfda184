/*
 * Finds each plug-in kind's row in a three-row table and builds its URI, window URI, name, class
 * and preset file name from that row. The component description instead pairs the kind's component
 * type with the plug-in subtype and the manufacturer code.
 */
#include "extension/LV2PluginIdentity.h"

namespace vemo {

namespace {

const std::string pluginBase = "https://tovrin.com/lv2/vemo/";

struct Entry {
    VemoAudioUnitType type;
    const char* slug; ///< the last piece of the URI and the start of the presets' file name
    const char* name;
    const char* lv2Class;
};

constexpr Entry entries[] = {
    {VemoAudioUnitType::instrument, "instrument", "Vemo Instrument", "InstrumentPlugin"},
    {VemoAudioUnitType::audioEffect, "effect", "Vemo Audio Effect", "Plugin"},
    {VemoAudioUnitType::midiEffect, "midi-processor", "Vemo MIDI Processor", "MIDIPlugin"},
};

// A kind with no row gets the first row, the instrument's, rather than failing.
const Entry& entry(VemoAudioUnitType type) {
    for (const Entry& e : entries)
        if (e.type == type) return e;
    return entries[0];
}

} // namespace

std::string LV2PluginIdentity::pluginURI(VemoAudioUnitType type) {
    return pluginBase + entry(type).slug;
}

std::string LV2PluginIdentity::uiURI(VemoAudioUnitType type) {
    return pluginURI(type) + "/ui";
}

std::string LV2PluginIdentity::name(VemoAudioUnitType type) {
    return entry(type).name;
}

std::string LV2PluginIdentity::lv2Class(VemoAudioUnitType type) {
    return entry(type).lv2Class;
}

std::string LV2PluginIdentity::presetFileName(VemoAudioUnitType type) {
    return std::string(entry(type).slug) + "-presets.ttl";
}

AudioComponentDescription LV2PluginIdentity::componentDescription(VemoAudioUnitType type) {
    // The two zeros leave the component flags and the flags mask empty.
    return {vemo::componentType(type), componentSubType, componentManufacturer, 0, 0};
}

} // namespace vemo
