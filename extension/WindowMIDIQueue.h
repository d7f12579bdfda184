#pragma once

#include "platform/audiounit/render/OwedAllNotesOff.h"

#include <readerwriterqueue.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace vemo {

/// MIDI messages the plug-in's window plays (the on-screen keyboard, and any view that sends
/// through the unit's scheduleMIDIEventBlock) on their way into the next render call.
///
/// Made at full capacity: pushing never allocates, and a full queue drops the message, unless
/// it ends notes (isMIDIRelease): then the queue owes its channel an All Notes Off, which pop()
/// hands out in its place.
/// Producers are the window's threads (the Qt application's thread); they take turns under a
/// lock of their own, so the queue has one producer at a time. The consumer is the thread
/// that runs the plug-in (or the host's thread activating it, never at the same time); it
/// never waits, locks or allocates.
class WindowMIDIQueue {
public:
    /// Messages the queue holds at least; a render call takes at most
    /// maximumMessagesPerRender of them, the rest wait for the next call.
    static constexpr std::size_t capacity = 1024;
    static constexpr std::size_t maximumMessagesPerRender = 256;

    struct Message {
        uint8_t length = 0;
        std::array<uint8_t, 3> bytes{};
    };

    WindowMIDIQueue() = default;
    WindowMIDIQueue(const WindowMIDIQueue&) = delete;
    WindowMIDIQueue& operator=(const WindowMIDIQueue&) = delete;

    /// Queues a message of 1 to 3 bytes. Returns 0 when it was queued (or ignored for its
    /// length), else how many messages in a row the full queue refused, this one included.
    std::size_t push(const uint8_t* bytes, int64_t length);
    /// Consumer: the oldest waiting message, false when none waits.
    bool pop(Message& message);
    /// Consumer: drops everything waiting.
    void clear();

private:
    std::mutex producers;
    std::size_t droppedInARow = 0; // under producers
    uint64_t queued = 0;           // under producers
    uint64_t taken = 0;            // the consumer's
    OwedAllNotesOff owed;
    moodycamel::ReaderWriterQueue<Message> queue{capacity};
};

} // namespace vemo
