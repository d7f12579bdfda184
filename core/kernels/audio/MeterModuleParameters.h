#pragma once

#include <cstddef>

namespace vemo {

enum class MeterModuleParameter : std::size_t { on, reset, count };

/// Levels in dB; -96 at or below the silence floor.
struct MeterModuleData {
    double leftPeak;
    double rightPeak;
    double leftMaxPeak;   ///< held for one second
    double rightMaxPeak;  ///< held for one second
    double globalMaxPeak; ///< the largest sample since the last reset
};

} // namespace vemo
