#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>

namespace vemo {

/// Lock-free ring that hands display data from the render thread (the one producer) to the
/// thread that pulls metadata (the one consumer). Holds at most `capacity` elements: one of the
/// capacity + 1 slots always stays free to tell full from empty.
///
/// Elements of at most 64 bits are stored in atomic slots, so even the overwriting push, which
/// moves the consumer's index, never lets a pop see half of a value.
template <typename T> class SPSCRing {
    static constexpr bool atomicSlots = std::is_trivially_copyable_v<T> && sizeof(T) <= 8;
    using Slot = std::conditional_t<atomicSlots, std::atomic<T>, T>;

public:
    SPSCRing() { resize(1); }

    /// Allocates; owners call it in their constructor only.
    void resize(uint32_t newCapacity) {
        capacity = newCapacity;
        storage = std::make_unique<Slot[]>(static_cast<std::size_t>(newCapacity) + 1);
        for (uint32_t i = 0; i <= newCapacity; ++i) store(i, T{});
        reset();
    }

    void reset() {
        readIndex.store(0, std::memory_order_seq_cst);
        writeIndex.store(0, std::memory_order_seq_cst);
    }

    /// Producer: appends if there is room.
    bool push(const T& value) {
        const uint32_t w = writeIndex.load(std::memory_order_relaxed);
        const uint32_t r = readIndex.load(std::memory_order_acquire);
        if (next(w) == r) return false;
        store(w, value);
        writeIndex.store(next(w), std::memory_order_release);
        return true;
    }

    /// Producer: appends, discarding the oldest element when the ring is full.
    void pushOverwriting(const T& value) {
        if (push(value)) return;
        const uint32_t r = readIndex.load(std::memory_order_acquire);
        const uint32_t w = writeIndex.load(std::memory_order_relaxed);
        if (r != w) readIndex.store(next(r), std::memory_order_release);
        push(value);
    }

    /// Consumer: the oldest element, or nothing when the ring is empty.
    std::optional<T> pop() {
        const uint32_t r = readIndex.load(std::memory_order_relaxed);
        const uint32_t w = writeIndex.load(std::memory_order_acquire);
        if (r == w) return std::nullopt;
        T value = load(r);
        // Only advance when the producer has not moved the index meanwhile (overwriting push).
        uint32_t expected = r;
        readIndex.compare_exchange_strong(expected, next(r), std::memory_order_release,
                                          std::memory_order_relaxed);
        return value;
    }

    uint32_t capacityCount() const { return capacity; }

private:
    uint32_t next(uint32_t i) const { return i == capacity ? 0 : i + 1; }

    void store(uint32_t i, const T& value) {
        if constexpr (atomicSlots)
            storage[i].store(value, std::memory_order_relaxed);
        else
            storage[i] = value;
    }
    T load(uint32_t i) const {
        if constexpr (atomicSlots)
            return storage[i].load(std::memory_order_relaxed);
        else
            return storage[i];
    }

    uint32_t capacity = 0;
    std::atomic<uint32_t> readIndex{0};
    std::atomic<uint32_t> writeIndex{0};
    std::unique_ptr<Slot[]> storage;
};

} // namespace vemo
