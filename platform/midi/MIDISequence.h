#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace vemo {

/// A capture as it is turned into a MIDI file: the tempo events (all at beat 0) and the
/// captured messages with their beat offsets from the start of the capture.
struct MIDISequence {
    struct Event {
        double beat = 0.0; ///< beats from the start of the capture
        std::array<uint8_t, 3> message{};
    };

    /// Beats per minute, in the order they were added.
    std::vector<double> tempos;
    /// In arrival order.
    std::vector<Event> events;
};

} // namespace vemo
