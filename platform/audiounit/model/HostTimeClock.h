#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace vemo {

/// The clock that stamps parameter writes and measures gestures: nanoseconds of a monotonic
/// clock. Injectable, so tests drive time themselves.
using HostTimeClock = std::function<uint64_t()>;

/// The host time now: the steady clock in nanoseconds.
inline uint64_t currentHostTime() {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

} // namespace vemo
