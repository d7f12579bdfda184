/*
 * Carries messages from the window's threads to the render thread. Producers serialize on a mutex
 * into a single-producer queue. A release refused by the full queue is recorded as an owed All
 * Notes Off, which pop() hands out before any queued message once it is due.
 */
#include "extension/WindowMIDIQueue.h"

#include "platform/audiounit/render/MIDIRelease.h"

#include <algorithm>

namespace vemo {

std::size_t WindowMIDIQueue::push(const uint8_t* bytes, int64_t length) {
    if (bytes == nullptr || length < 1 || length > 3) return 0;
    Message message;
    message.length = static_cast<uint8_t>(length);
    std::copy_n(bytes, length, message.bytes.begin());
    const std::lock_guard lock(producers);
    if (queue.try_enqueue(message)) {
        ++queued;
        droppedInARow = 0;
        return 0;
    }
    // A release is recorded with the number of messages queued so far; pop passes its own count of
    // taken messages to decide when the owed All Notes Off is due.
    if (isMIDIRelease(message.bytes[0], message.bytes[1], message.bytes[2]))
        owed.owe(message.bytes[0] & 0x0F, queued);
    return ++droppedInARow;
}

bool WindowMIDIQueue::pop(Message& message) {
    if (const std::optional<uint8_t> channel = owed.takeDue(taken)) {
        // Controller 123 is All Notes Off, sent on the owed channel with value 0.
        message = Message{3, {static_cast<uint8_t>(0xB0 | *channel), 123, 0}};
        return true;
    }
    if (!queue.try_dequeue(message)) return false;
    ++taken;
    return true;
}

void WindowMIDIQueue::clear() {
    Message message;
    while (queue.try_dequeue(message)) ++taken;
    owed.clear();
}

} // namespace vemo
