#pragma once

#include "VemoLibrary/model/VemoAudioUnitType.h"

#include <cstdint>
#include <string>

namespace vemo {

/// The ports of one kind of plug-in, fixed here for the plug-in and for the tool that writes
/// the bundle's descriptions alike. In index order:
/// - four MIDI inputs, the unit's cables 0 to 3 (the lanes' inputs External 1 to 4); the first
///   also takes the host's time position;
/// - four MIDI outputs, the unit's output cables "Output 1" to "Output 4";
/// - eight control inputs "Perform 1" to "Perform 8", one per perform slot;
/// - the audio ports of the kind's buses, left then right: the instrument's output; the
///   effect's main input, side-chain input and output; none for the MIDI processor.
struct LV2PortLayout {
    static constexpr uint32_t midiPortCount = 4;
    static constexpr uint32_t performPortCount = 8;
    static constexpr uint32_t firstMIDIInput = 0;
    static constexpr uint32_t firstMIDIOutput = firstMIDIInput + midiPortCount;
    static constexpr uint32_t firstPerformPort = firstMIDIOutput + midiPortCount;
    static constexpr uint32_t firstAudioPort = firstPerformPort + performPortCount;
    /// Where a kind has no such port.
    static constexpr uint32_t noPort = UINT32_MAX;

    enum class Kind { midiInput, midiOutput, perform, audioInput, sideChainInput, audioOutput };

    /// Where a port index leads.
    struct Place {
        Kind kind;
        uint32_t number; ///< 0-based within its kind: cable, slot or channel (0 left, 1 right)
    };

    /// One port as the bundle describes it.
    struct Port {
        Kind kind;
        uint32_t number;
        std::string symbol;
        std::string name;
    };

    /// The layout of a kind.
    static LV2PortLayout of(VemoAudioUnitType type);

    /// The kind and number of the port at an index (below portCount). Allocates nothing, so
    /// the audio thread may ask.
    Place place(uint32_t index) const;
    /// The port at an index (below portCount), with its symbol and name.
    Port port(uint32_t index) const;

    VemoAudioUnitType type;
    /// The left port of each stereo pair; the right one follows it.
    uint32_t mainInput = noPort;
    uint32_t sideChainInput = noPort;
    uint32_t output = noPort;
    uint32_t portCount = firstAudioPort;
};

} // namespace vemo
