#pragma once

// Narrows the calling thread's CPUs for a test, as `taskset` narrows a process's: threads it
// makes meanwhile start with the narrowed mask.

#include <sched.h>

namespace vemo::test {

/// The thread's CPUs narrowed to the first `count` of those it has, for the guard's lifetime.
class NarrowedAffinity {
public:
    explicit NarrowedAffinity(int count) {
        CPU_ZERO(&saved);
        if (sched_getaffinity(0, sizeof(saved), &saved) != 0) return;
        cpu_set_t narrowed;
        CPU_ZERO(&narrowed);
        for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < count; ++cpu)
            if (CPU_ISSET(cpu, &saved)) {
                CPU_SET(cpu, &narrowed);
                ++taken;
            }
        applied = sched_setaffinity(0, sizeof(narrowed), &narrowed) == 0;
    }
    ~NarrowedAffinity() {
        if (applied) sched_setaffinity(0, sizeof(saved), &saved);
    }
    NarrowedAffinity(const NarrowedAffinity&) = delete;
    NarrowedAffinity& operator=(const NarrowedAffinity&) = delete;

    bool applied = false;

private:
    cpu_set_t saved;
};

} // namespace vemo::test
