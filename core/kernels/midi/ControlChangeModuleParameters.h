/*
 * Indexes of the Control Change module's parameters, with count giving how many there are.
 */
#pragma once

#include <cstddef>

namespace vemo {

enum class ControlChangeModuleParameter : std::size_t { on, channel, ccNumber, value, count };

} // namespace vemo
