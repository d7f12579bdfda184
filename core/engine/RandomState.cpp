/*
 * Seeds xoshiro256+ states from a process-wide counter: each call takes the next counter value and
 * spreads it over four words with the SplitMix64 finaliser.
 */
#include "core/engine/RandomState.h"

#include <atomic>
#include <ctime>

namespace vemo {

namespace {

std::atomic<uint64_t>& seedCounter() {
    // Initialised once, thread-safely, on first use.
    static std::atomic<uint64_t> counter{static_cast<uint64_t>(std::time(nullptr))};
    return counter;
}

uint64_t splitMix64Finalise(uint64_t z) {
    z ^= z >> 30;
    z *= 0xBF58476D1CE4E5B9ull;
    z ^= z >> 27;
    z *= 0x94D049BB133111EBull;
    z ^= z >> 31;
    return z;
}

} // namespace

void seedRandomState(RandomState& state) {
    // Relaxed ordering is enough here: each call only needs its own distinct counter value.
    const uint64_t x = seedCounter().fetch_add(1, std::memory_order_relaxed);
    for (uint64_t i = 0; i < 4; ++i)
        state[i] = splitMix64Finalise(x + (i + 1) * 0x9E3779B97F4A7C15ull);
}

void setRandomSeedCounterForTesting(uint64_t value) {
    seedCounter().store(value, std::memory_order_relaxed);
}

} // namespace vemo
