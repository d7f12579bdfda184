/*
 * Parameter indices of the equaliser band, with count last, and its seven filter types in order.
 */
#pragma once

#include <cstddef>
#include <cstdint>

namespace vemo {

enum class EQBandModuleParameter : std::size_t { on, type, frequency, gain, q, count };

enum class EQBandModuleParameterTypeItem : int32_t {
    bell,
    lowShelf,
    lowCut,
    highShelf,
    highCut,
    notch,
    bandPass
};

} // namespace vemo
