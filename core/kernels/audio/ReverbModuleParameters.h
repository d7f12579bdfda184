/*
 * Reverb parameter indices in binding order; count is their total.
 */
#pragma once

#include <cstddef>

namespace vemo {

enum class ReverbModuleParameter : std::size_t {
    on,
    roomSize,
    decay,
    reflect,
    diffuse,
    predelay,
    hsfFrequency,
    hsfDecay,
    mix,
    count
};

} // namespace vemo
