#pragma once

#include <cstddef>
#include <cstdint>

namespace vemo {

enum class RandomModuleParameter : std::size_t {
    on,
    mode,
    sync,
    rate,
    offset,
    tilt,
    smooth,
    phase,
    depth,
    bias,
    cycles,
    trigger,
    count
};

/// Items of the Mode list; item = list index = the kernel's Mode value.
enum class RandomModuleParameterModeItem : int32_t { randomI, randomII, chance, count };
/// Items of the Trigger list; item = list index = the clock's trigger mode.
enum class RandomModuleParameterTriggerModeItem : int32_t { free, retrig, legato, count };

} // namespace vemo
