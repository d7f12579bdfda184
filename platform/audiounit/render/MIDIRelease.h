#pragma once

// What a MIDI queue or list that runs full must never lose: the messages that end notes. Losing
// a note-on costs a note; losing a release leaves a note sounding for good.

#include <cstdint>

namespace vemo {

/// Whether a channel message ends notes: a note-off (8n, or 9n with velocity 0), a sustain
/// release (CC64 at 64 or below: some note-triggered kernels take 64 as the pedal up), All
/// Sound Off (CC120) or All Notes Off (CC123).
constexpr bool isMIDIRelease(uint8_t status, uint8_t data1, uint8_t data2) {
    switch (status & 0xF0) {
    case 0x80:
        return true;
    case 0x90:
        return data2 == 0;
    case 0xB0:
        return data1 == 120 || data1 == 123 || (data1 == 64 && data2 <= 64);
    default:
        return false;
    }
}

} // namespace vemo
