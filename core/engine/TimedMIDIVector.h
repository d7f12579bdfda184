#pragma once

#include "core/engine/MIDIMessage.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vemo {

/// The MIDI of a bus or cable over one engine block: every message with the frame it belongs
/// to. Lanes append their frames in turn; readers take the messages of one frame in the order
/// they were appended, as the bus would have held them sample by sample. Reading changes
/// nothing, so the lanes that read one bus may do so at the same time on several threads.
class TimedMIDIVector {
public:
    /// Room for this many messages, taken on the main thread.
    explicit TimedMIDIVector(std::size_t reserve = 8 * midiVectorReserve) {
        messages.reserve(reserve);
        frames.reserve(reserve);
    }

    void clear() {
        messages.clear();
        frames.clear();
        frameMask = 0;
    }
    bool empty() const { return messages.empty(); }

    /// Appends a frame's messages.
    void append(int frame, const MIDIMessageVector& source) {
        if (source.empty()) return;
        for (const MIDIMessage& m : source) {
            messages.push_back(m);
            frames.push_back(static_cast<uint8_t>(frame));
        }
        frameMask |= uint64_t{1} << frame;
    }

    /// Appends the messages of one frame to `out`, in the order they arrived (a later lane's
    /// early frame may follow an earlier lane's late one in the list).
    void appendFrameTo(int frame, MIDIMessageVector& out) const {
        if ((frameMask >> frame & 1) == 0) return;
        const std::size_t count = messages.size();
        for (std::size_t i = 0; i < count; ++i)
            if (frames[i] == frame) out.push_back(messages[i]);
    }

    /// Bit f: frame f holds messages.
    uint64_t frameMask = 0;
    std::vector<MIDIMessage> messages;
    std::vector<uint8_t> frames;
};

} // namespace vemo
