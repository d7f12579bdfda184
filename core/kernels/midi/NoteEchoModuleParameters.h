/*
 * Gives the Note Echo parameter indices in binding order, and count sizes the table.
 */
#pragma once

#include <cstddef>

namespace vemo {

enum class NoteEchoModuleParameter : std::size_t {
    on,
    thru,
    sync,
    delay,
    offset,
    repeats,
    pitchRamp,
    velocityRamp,
    count
};

} // namespace vemo
