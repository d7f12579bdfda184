#pragma once

#include <cstddef>

namespace vemo::test {

/// Counts heap allocations made by the calling thread while a scope is open, or by every thread
/// (the render thread's helpers too) when asked to. The test program replaces the global
/// operator new to do the counting.
class AllocationCounter {
public:
    enum class Threads { calling, all };

    explicit AllocationCounter(Threads threads = Threads::calling);
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    std::size_t count() const;

private:
    bool everyThread;
};

} // namespace vemo::test
