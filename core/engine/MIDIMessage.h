#pragma once

#include <cstdint>
#include <vector>

namespace vemo {

/// One 3-byte MIDI message of a lane, bus or cable vector. Status 0 marks a message a module
/// deleted; it travels on but nobody acts on it and the host never receives it.
struct MIDIMessage {
    uint8_t status = 0;
    uint8_t data1 = 0;
    uint8_t data2 = 0;

    bool isDeleted() const { return status == 0; }
    uint8_t command() const { return status & 0xF0; }
    uint8_t channel() const { return status & 0x0F; }
    bool isNoteOn() const { return command() == 0x90 && data2 != 0; }
    /// Note-off, or note-on with velocity 0.
    bool isNoteOff() const { return command() == 0x80 || (command() == 0x90 && data2 == 0); }
    bool isControlChange(uint8_t controller) const {
        return command() == 0xB0 && data1 == controller;
    }
    /// All Sound Off (120) or All Notes Off (123).
    bool isAllNotesOrSoundOff() const {
        return command() == 0xB0 && (data1 == 120 || data1 == 123);
    }
    friend bool operator==(const MIDIMessage&, const MIDIMessage&) = default;
};

/// The MIDI of one sample in a lane, bus or cable. Reserved for 128 messages ahead.
using MIDIMessageVector = std::vector<MIDIMessage>;

/// Room every MIDI vector reserves, so the render thread allocates only past it.
inline constexpr std::size_t midiVectorReserve = 128;

/// Appends All Notes Off (Bn 7B 00) for channels 1 to 16 in ascending order.
inline void appendAllNotesOff(MIDIMessageVector& messages) {
    for (uint8_t channel = 0; channel < 16; ++channel)
        messages.push_back(MIDIMessage{static_cast<uint8_t>(0xB0 | channel), 123, 0});
}

} // namespace vemo
