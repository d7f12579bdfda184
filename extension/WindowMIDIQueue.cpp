#include "extension/WindowMIDIQueue.h"

#include <algorithm>

namespace vemo {

std::size_t WindowMIDIQueue::push(const uint8_t* bytes, int64_t length) {
    if (bytes == nullptr || length < 1 || length > 3) return 0;
    Message message;
    message.length = static_cast<uint8_t>(length);
    std::copy_n(bytes, length, message.bytes.begin());
    const std::lock_guard lock(producers);
    if (queue.try_enqueue(message)) {
        droppedInARow = 0;
        return 0;
    }
    return ++droppedInARow;
}

void WindowMIDIQueue::clear() {
    Message message;
    while (queue.try_dequeue(message)) {
    }
}

} // namespace vemo
