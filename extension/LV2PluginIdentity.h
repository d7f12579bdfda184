#pragma once

#include "VemoLibrary/model/VemoAudioUnitType.h"
#include "platform/audiounit/render/AudioUnitTypes.h"

#include <array>
#include <string>

namespace vemo {

/// Who each of the bundle's three plug-ins is to a host: its URI, name and class, and the
/// component description its unit is made with. The plug-in and the tool that writes the
/// bundle's descriptions both read it from here.
struct LV2PluginIdentity {
    /// The bundle's own vocabulary; hosts keep the state under these properties.
    static constexpr const char* vocabularyURI = "https://tovrin.com/lv2/vemo#";
    /// The unit's full state as one JSON text (an atom:String).
    static constexpr const char* fullStateURI = "https://tovrin.com/lv2/vemo#fullState";
    /// A bundle preset: the host preset number and name the unit selects it by.
    static constexpr const char* presetNumberURI = "https://tovrin.com/lv2/vemo#hostPresetNumber";
    static constexpr const char* presetNameURI = "https://tovrin.com/lv2/vemo#hostPresetName";

    /// The component subtype of the plug-in's units: anything but the application's, so a
    /// unit knows it is a plug-in (four MIDI cables and outputs).
    static constexpr FourCharCode componentSubType = fourCharCode("Vemo");

    /// The three kinds in the order the bundle lists them (and lv2_descriptor numbers them).
    static constexpr std::array<VemoAudioUnitType, 3> types{VemoAudioUnitType::instrument,
                                                            VemoAudioUnitType::audioEffect,
                                                            VemoAudioUnitType::midiEffect};

    /// "https://tovrin.com/lv2/vemo/instrument" and likewise "effect", "midi-processor".
    static std::string pluginURI(VemoAudioUnitType type);
    /// The plug-in's window: "<plug-in URI>/ui".
    static std::string uiURI(VemoAudioUnitType type);
    /// "Vemo Instrument", "Vemo Audio Effect", "Vemo MIDI Processor".
    static std::string name(VemoAudioUnitType type);
    /// The plug-in's class in the core vocabulary ("InstrumentPlugin", "Plugin", "MIDIPlugin").
    static std::string lv2Class(VemoAudioUnitType type);
    /// The file name a kind's presets are described in ("instrument-presets.ttl" ...).
    static std::string presetFileName(VemoAudioUnitType type);
    /// What the unit is made from: the kind's component type, the plug-in subtype and the
    /// manufacturer code.
    static AudioComponentDescription componentDescription(VemoAudioUnitType type);
};

} // namespace vemo
