#pragma once

#include <cstddef>
#include <cstdint>

namespace vemo {

enum class EnvelopeGeneratorModuleParameter : std::size_t {
    on,
    mode,
    time1,
    time2,
    time3,
    level1,
    level2,
    level3,
    slope1,
    slope2,
    slope3,
    legato,
    biased,
    count
};

/// Items of the Mode list; item = list index = the kernel's Mode value.
enum class EnvelopeGeneratorModuleParameterModeItem : int32_t { sustain, trigger, loop, count };

} // namespace vemo
