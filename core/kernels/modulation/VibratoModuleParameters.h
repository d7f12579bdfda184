/*
 * Indexes five parameters from 0 to 4; count, 5, is their number.
 */
#pragma once

#include <cstddef>

namespace vemo {

enum class VibratoModuleParameter : std::size_t { on, sync, rate, offset, depth, count };

} // namespace vemo
