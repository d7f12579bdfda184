#pragma once

#include <cstddef>

namespace vemo::test {

/// Counts heap allocations made by the calling thread while a scope is open. The test program
/// replaces the global operator new to do the counting.
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    std::size_t count() const;
};

} // namespace vemo::test
