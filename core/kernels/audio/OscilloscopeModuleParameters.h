/*
 * Parameter indices of the oscilloscope kernel; `count` sizes its table.
 */
#pragma once

#include <cstddef>

namespace vemo {

enum class OscilloscopeModuleParameter : std::size_t { on, count };

} // namespace vemo
