#pragma once

#include "core/engine/MIDIMessage.h"

#include <algorithm>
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
    /// Room for this many messages, taken on the main thread. The room never grows: what a
    /// block brings beyond it is dropped and counted, but for releases, which make room as in a
    /// MIDIMessageVector (makeRoomForRelease) and keep the frame they came at.
    explicit TimedMIDIVector(std::size_t room = 8 * midiVectorReserve) : room(room) {
        messages.reserve(room);
        frames.reserve(room);
    }

    void clear() {
        messages.clear();
        frames.clear();
        frameMask = 0;
    }
    bool empty() const { return messages.empty(); }

    /// Appends a frame's messages, as far as the room goes.
    void append(int frame, const MIDIMessageVector& source) {
        if (source.empty()) return;
        const std::size_t taken = std::min(source.size(), room - messages.size());
        if (taken > 0) {
            messages.insert(messages.end(), source.begin(), source.begin() + taken);
            frames.insert(frames.end(), taken, static_cast<uint8_t>(frame));
            frameMask |= uint64_t{1} << frame;
        }
        if (taken < source.size()) overflow(frame, source.begin() + taken, source.end());
    }

    /// Appends the messages of one frame to `out`, in the order they arrived (a later lane's
    /// early frame may follow an earlier lane's late one in the list).
    void appendFrameTo(int frame, MIDIMessageVector& out) const {
        forEachOfFrame(frame, [&out](const MIDIMessage& m) { out.push_back(m); });
    }

    /// Calls `take` with each message of one frame, in the order they arrived.
    template <class Take> void forEachOfFrame(int frame, Take&& take) const {
        if ((frameMask >> frame & 1) == 0) return;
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
    /// The messages as makeRoomForRelease sees them.
    struct Entries {
        static constexpr unsigned streams = 1;
        TimedMIDIVector& v;
        std::size_t size() const { return v.messages.size(); }
        static bool isMIDI(std::size_t) { return true; }
        MIDIMessage message(std::size_t i) const { return v.messages[i]; }
        unsigned stream(std::size_t) const { return 0; }
        void replace(std::size_t i, const MIDIMessage& m) { v.messages[i] = m; }
        void move(std::size_t from, std::size_t to) {
            v.messages[to] = v.messages[from];
            v.frames[to] = v.frames[from];
        }
        void truncate(std::size_t size) {
            v.messages.resize(size);
            v.frames.resize(size);
        }
    };

    /// Messages of a frame that found the block full.
    [[gnu::cold]] void overflow(int frame, const MIDIMessage* first, const MIDIMessage* last) {
        for (; first != last; ++first) {
            Entries entries{*this};
            if (admitOverflow(entries, *first, droppedCount)) {
                messages.push_back(*first); // within the room reserved
                frames.push_back(static_cast<uint8_t>(frame));
            }
            if (first->isRelease()) {
                // Room made: a frame may have lost all its messages.
                frameMask = 0;
                for (const uint8_t f : frames) frameMask |= uint64_t{1} << f;
            }
        }
    }

    std::size_t room;
    uint64_t droppedCount = 0;
};

} // namespace vemo
