#pragma once

#include <cstddef>
#include <cstdint>

namespace vemo {

enum class DigitalDelayModuleParameter : std::size_t {
    on,
    mode,
    sync,
    time,
    offset,
    lowCut,
    highCut,
    feedback,
    mix,
    count
};

enum class DigitalDelayModuleParameterModeItem : int32_t { stereo, pingL, pingR };

/// Note values of the "Sync" list; "Free" uses the Time parameter.
enum class DigitalDelayModuleParameterSyncItem : int32_t {
    free,
    oneSixteenth,
    oneEighth,
    threeSixteenths,
    oneQuarter,
    fiveSixteenths,
    threeEighths,
    oneHalf,
    whole
};

/// Display record of the "Clip" indicator.
struct DigitalDelayModuleData {
    uint8_t clipped = 0; ///< 1 when the loop was clipped during the last complete 100 ms window
};

} // namespace vemo
