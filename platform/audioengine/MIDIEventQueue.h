#pragma once

#include "platform/audiounit/render/OwedAllNotesOff.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace vemo {

/// A short MIDI message waiting for the render thread.
struct QueuedMIDIEvent {
    uint8_t status = 0;
    uint8_t data1 = 0;
    uint8_t data2 = 0;
    uint8_t length = 0; ///< 1 to 3 bytes

    friend bool operator==(const QueuedMIDIEvent&, const QueuedMIDIEvent&) = default;
};

/// Bounded lock-free queue from any number of producer threads (the keyboard on the main thread,
/// one thread per MIDI input) to the one render thread. Each cell carries a sequence number: a
/// producer claims a position with one compare-exchange and publishes the cell with a release
/// store; the consumer takes cells in order while their sequence says they are complete, so a
/// producer stopped half-way only holds back the cells after its own until its store lands.
/// A producer whose release (a note-off...) found the queue full has the queue owe its channel an
/// All Notes Off (oweAllNotesOff), which pop() hands out in the release's place.
/// Nothing waits, locks or allocates after construction.
template <std::size_t Capacity> class MIDIEventQueue {
    static_assert(Capacity >= 2 && (Capacity & (Capacity - 1)) == 0, "a power of two");

public:
    MIDIEventQueue() {
        for (std::size_t i = 0; i < Capacity; ++i)
            cells[i].sequence.store(i, std::memory_order_relaxed);
    }
    MIDIEventQueue(const MIDIEventQueue&) = delete;
    MIDIEventQueue& operator=(const MIDIEventQueue&) = delete;

    /// Any thread: false when the queue is full (the event is dropped).
    bool push(const QueuedMIDIEvent& event) {
        std::size_t position = enqueuePosition.load(std::memory_order_relaxed);
        for (;;) {
            Cell& cell = cells[position & mask];
            const std::size_t sequence = cell.sequence.load(std::memory_order_acquire);
            const auto difference =
                static_cast<std::ptrdiff_t>(sequence) - static_cast<std::ptrdiff_t>(position);
            if (difference == 0) {
                if (enqueuePosition.compare_exchange_weak(position, position + 1,
                                                          std::memory_order_relaxed))
                    break;
            } else if (difference < 0) {
                return false;
            } else {
                position = enqueuePosition.load(std::memory_order_relaxed);
            }
        }
        Cell& cell = cells[position & mask];
        cell.event = event;
        cell.sequence.store(position + 1, std::memory_order_release);
        return true;
    }

    /// Any thread, after push refused a release on `channel`: pop() hands out an All Notes Off
    /// for the channel once it has handed out every event queued before this call.
    void oweAllNotesOff(uint8_t channel) {
        owed.owe(channel, enqueuePosition.load(std::memory_order_relaxed));
    }

    /// The consumer thread only: the oldest complete event, or false.
    bool pop(QueuedMIDIEvent& event) {
        if (const std::optional<uint8_t> channel = owed.takeDue(dequeuePosition)) {
            event = QueuedMIDIEvent{static_cast<uint8_t>(0xB0 | *channel), 123, 0, 3};
            return true;
        }
        Cell& cell = cells[dequeuePosition & mask];
        if (cell.sequence.load(std::memory_order_acquire) != dequeuePosition + 1) return false;
        event = cell.event;
        cell.sequence.store(dequeuePosition + Capacity, std::memory_order_release);
        ++dequeuePosition;
        return true;
    }

    static constexpr std::size_t capacity() { return Capacity; }

private:
    static constexpr std::size_t mask = Capacity - 1;

    struct Cell {
        std::atomic<std::size_t> sequence{0};
        QueuedMIDIEvent event;
    };

    std::array<Cell, Capacity> cells;
    alignas(64) std::atomic<std::size_t> enqueuePosition{0};
    alignas(64) std::size_t dequeuePosition = 0;
    OwedAllNotesOff owed;
};

} // namespace vemo
