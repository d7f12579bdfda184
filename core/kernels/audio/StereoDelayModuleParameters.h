/*
 * Stereo delay parameter indices, each left before its right; count is their total, seventeen.
 */
#pragma once

#include <cstddef>

namespace vemo {

enum class StereoDelayModuleParameter : std::size_t {
    on,
    sync,
    timeL,
    timeR,
    offsetL,
    offsetR,
    lowCutL,
    lowCutR,
    highCutL,
    highCutR,
    feedbackL,
    feedbackR,
    crossLToR,
    crossRToL,
    smooth,
    mixL,
    mixR,
    count
};

} // namespace vemo
