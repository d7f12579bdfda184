/*
 * Indices of the Scale module's parameters, with one switch per pitch class from C to B, and the
 * values of its Mode list.
 */
#pragma once

#include <cstddef>
#include <cstdint>

namespace vemo {

enum class ScaleModuleParameter : std::size_t {
    on,
    mode,
    c,
    cSharp,
    d,
    dSharp,
    e,
    f,
    fSharp,
    g,
    gSharp,
    a,
    aSharp,
    b,
    count
};

/// Values of the "Mode" parameter.
enum class ScaleModuleParameterModeItem : int32_t { filter, nearest, nearestDown, nearestUp };

} // namespace vemo
