#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace vemo {

/// A record of several fields that must be read together, written by one thread and read by
/// others without a lock: display records (the render thread writes, the main thread reads) and
/// settings the render thread takes (the main thread writes, the render thread tries). The
/// writer never waits; read() retries while a write is under way, tryRead() gives up. Words are
/// copied as atomics, so no read is ever torn.
template <class T> class SeqLockRecord {
    static_assert(std::is_trivially_copyable_v<T>);
    static constexpr std::size_t wordCount = (sizeof(T) + 7) / 8;

public:
    SeqLockRecord() { write(T{}); }

    /// Render thread (the one writer).
    void write(const T& value) {
        std::array<uint64_t, wordCount> staged{};
        std::memcpy(staged.data(), &value, sizeof(T));
        const uint32_t s = sequence.load(std::memory_order_relaxed);
        sequence.store(s + 1, std::memory_order_relaxed);
        // Release stores keep the odd sequence ahead of every word; a reader that sees any new
        // word therefore sees the odd sequence on its second look and retries.
        for (std::size_t i = 0; i < wordCount; ++i)
            words[i].store(staged[i], std::memory_order_release);
        sequence.store(s + 2, std::memory_order_release);
    }

    /// Any other thread: a consistent copy of the last complete write.
    T read() const {
        std::array<uint64_t, wordCount> staged{};
        for (;;) {
            const uint32_t before = sequence.load(std::memory_order_acquire);
            if (before & 1u) continue;
            for (std::size_t i = 0; i < wordCount; ++i)
                staged[i] = words[i].load(std::memory_order_acquire);
            if (sequence.load(std::memory_order_relaxed) == before) break;
        }
        T value;
        std::memcpy(static_cast<void*>(&value), staged.data(), sizeof(T));
        return value;
    }

    /// A reader that must never wait (the render thread, when the main thread writes): copies
    /// the last complete write into `value` and returns true, or returns false and leaves
    /// `value` alone while a write is under way.
    bool tryRead(T& value) const {
        std::array<uint64_t, wordCount> staged{};
        const uint32_t before = sequence.load(std::memory_order_acquire);
        if (before & 1u) return false;
        for (std::size_t i = 0; i < wordCount; ++i)
            staged[i] = words[i].load(std::memory_order_acquire);
        if (sequence.load(std::memory_order_relaxed) != before) return false;
        std::memcpy(static_cast<void*>(&value), staged.data(), sizeof(T));
        return true;
    }

private:
    std::atomic<uint32_t> sequence{0};
    std::array<std::atomic<uint64_t>, wordCount> words{};
};

} // namespace vemo
