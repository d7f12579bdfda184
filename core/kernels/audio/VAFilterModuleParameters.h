#pragma once

#include <cstddef>
#include <cstdint>

namespace vemo {

enum class VAFilterModuleParameter : std::size_t { on, type, frequency, resonance, drive, count };

/// Filter types: 0...5 run the four-stage ladder, 6...9 the state-variable filter.
enum class VAFilterModuleParameterTypeItem : int32_t {
    lowPass12A,
    lowPass24A,
    bandPass12A,
    bandPass24A,
    highPass12A,
    highPass24A,
    lowPass12B,
    bandPass12B,
    highPass12B,
    bandStop12B,
    count
};

} // namespace vemo
