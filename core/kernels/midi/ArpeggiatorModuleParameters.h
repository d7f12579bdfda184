#pragma once

#include <cstddef>
#include <cstdint>

namespace vemo {

enum class ArpeggiatorModuleParameter : std::size_t {
    on,
    mode,
    sync,
    offset,
    octaveRange,
    gate,
    retrig,
    count
};

/// The Mode list, in list order.
enum class ArpeggiatorModuleParameterModeItem : int32_t {
    up,
    down,
    upDown,
    downUp,
    upAndDown,
    downAndUp,
    random,
    chord
};

} // namespace vemo
