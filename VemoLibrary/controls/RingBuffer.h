#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vemo {

/// A ring of display values that is full from the start: every slot holds a value (the initial
/// one until it is overwritten), so there is no count, and the capacity never changes after
/// construction. `append` writes in place and never allocates, so an editor can drain a kernel's
/// queue into it once per display frame.
template <typename Element> struct RingBuffer {
    /// The element appended most recently (the initial value before any append).
    Element last{};
    /// The storage; its length is the ring's capacity.
    std::vector<Element> buffer;
    /// The slot of the oldest element, which is also the slot the next append overwrites.
    std::int64_t oldestIndex = 0;

    /// A ring of `capacity` slots (at least one) all equal to `initial`.
    RingBuffer(std::size_t capacity, const Element& initial)
        : last(initial), buffer(std::max<std::size_t>(capacity, 1), initial) {}

    std::size_t size() const { return buffer.size(); }

    /// Overwrites the oldest element with `value`, which becomes the newest.
    void append(const Element& value) {
        last = value;
        buffer[static_cast<std::size_t>(oldestIndex)] = value;
        oldestIndex = (oldestIndex + 1) % static_cast<std::int64_t>(buffer.size());
    }

    /// Element `age` in age order: 0 is the oldest, size() - 1 the newest. `age` wraps.
    const Element& operator[](std::size_t age) const {
        return buffer[(static_cast<std::size_t>(oldestIndex) + age) % buffer.size()];
    }

    /// Calls `visit(element)` for every element, oldest first.
    template <typename Visit> void forEachInAgeOrder(Visit&& visit) const {
        const std::size_t n = buffer.size();
        const auto start = static_cast<std::size_t>(oldestIndex);
        for (std::size_t i = start; i < n; ++i) visit(buffer[i]);
        for (std::size_t i = 0; i < start; ++i) visit(buffer[i]);
    }
};

} // namespace vemo
