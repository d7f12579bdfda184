/*
 * Indices of the Velocity module's parameters, with count last.
 */
#pragma once

#include <cstddef>

namespace vemo {

enum class VelocityModuleParameter : std::size_t { on, offset, randAdd, min, max, count };

} // namespace vemo
