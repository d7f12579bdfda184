#pragma once

#include <array>
#include <cstdint>

namespace vemo {

/// The four words of a kernel's xoshiro256+ generator.
using RandomState = std::array<uint64_t, 4>;

/// Fills a generator state from a process-wide counter seeded once with the time in seconds, so
/// kernels made in the same second still draw different sequences.
void seedRandomState(RandomState& state);

/// Test hook: the next seedRandomState call takes this counter value.
void setRandomSeedCounterForTesting(uint64_t value);

/// Next raw xoshiro256+ output.
inline uint64_t nextRandom(RandomState& s) {
    const uint64_t result = s[0] + s[3];
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = (s[3] << 45) | (s[3] >> 19);
    return result;
}

/// Uniform draw in [0, 1): the top 53 bits of the output.
inline double nextUniform(RandomState& s) {
    return static_cast<double>(nextRandom(s) >> 11) * 0x1.0p-53;
}

} // namespace vemo
