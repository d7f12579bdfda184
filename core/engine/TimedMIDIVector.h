#pragma once

#include "core/engine/MIDIMessage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vemo {

/// The MIDI of a bus or cable over one engine block: every message with the frame it belongs
/// to. Lanes append their frames in turn; readers take the messages of one frame in the order
/// they were appended, as the bus would have held them sample by sample.
class TimedMIDIVector {
public:
    /// Room for this many messages, taken on the main thread. The room never grows: what a
    /// block brings beyond it is dropped and counted.
    explicit TimedMIDIVector(std::size_t room = 8 * midiVectorReserve) : room(room) {
        messages.reserve(room);
        frames.reserve(room);
    }

    void clear() {
        messages.clear();
        frames.clear();
        frameMask = 0;
        ordered = true;
    }
    bool empty() const { return messages.empty(); }

    /// Appends a frame's messages, as far as the room goes.
    void append(int frame, const MIDIMessageVector& source) {
        if (source.empty()) return;
        const std::size_t taken = std::min(source.size(), room - messages.size());
        droppedCount += source.size() - taken;
        if (taken == 0) return;
        if (!frames.empty() && frames.back() > frame) ordered = false;
        messages.insert(messages.end(), source.begin(), source.begin() + taken);
        frames.insert(frames.end(), taken, static_cast<uint8_t>(frame));
        frameMask |= uint64_t{1} << frame;
    }

    /// Appends the messages of one frame to `out`, in the order they arrived.
    void appendFrameTo(int frame, MIDIMessageVector& out) {
        forEachOfFrame(frame, [&out](const MIDIMessage& m) { out.push_back(m); });
    }

    /// Calls `take` with each message of one frame, in the order they arrived.
    template <class Take> void forEachOfFrame(int frame, Take&& take) {
        if ((frameMask >> frame & 1) == 0) return;
        sortByFrame();
        const std::size_t count = messages.size();
        for (std::size_t i = 0; i < count; ++i)
            if (frames[i] == frame) take(messages[i]);
    }

    /// Messages dropped for want of room since the last call; the count starts again from 0.
    uint64_t takeDropped() {
        const uint64_t taken = droppedCount;
        droppedCount = 0;
        return taken;
    }

    /// Bit f: frame f holds messages.
    uint64_t frameMask = 0;
    std::vector<MIDIMessage> messages;
    std::vector<uint8_t> frames;

private:
    /// A stable insertion sort by frame: later lanes' early frames move before earlier lanes'
    /// late ones, messages of one frame keep their order.
    void sortByFrame() {
        if (ordered) return;
        const std::size_t count = messages.size();
        for (std::size_t i = 1; i < count; ++i) {
            const MIDIMessage m = messages[i];
            const uint8_t f = frames[i];
            std::size_t j = i;
            while (j > 0 && frames[j - 1] > f) {
                messages[j] = messages[j - 1];
                frames[j] = frames[j - 1];
                --j;
            }
            messages[j] = m;
            frames[j] = f;
        }
        ordered = true;
    }

    std::size_t room;
    uint64_t droppedCount = 0;
    bool ordered = true;
};

} // namespace vemo
