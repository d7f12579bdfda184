#pragma once

#include <atomic>
#include <thread>

namespace vemo {

/// The one lock between the model and the render thread. The render thread only ever tries it
/// (once per segment); graph edits on the main thread take it and hold it for one short engine
/// operation. Not recursive.
class GraphLock {
public:
    /// One attempt, no spurious failure: safe on the render thread.
    bool try_lock() {
        bool expected = false;
        return locked.compare_exchange_strong(expected, true, std::memory_order_acquire,
                                              std::memory_order_relaxed);
    }

    /// Spins briefly, then yields until the lock is free. Never call on the render thread.
    void lock() {
        for (int spins = 0; !try_lock(); ++spins) {
            if (spins >= 64) std::this_thread::yield();
        }
    }

    void unlock() { locked.store(false, std::memory_order_release); }

    bool isLocked() const { return locked.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> locked{false};
};

} // namespace vemo
