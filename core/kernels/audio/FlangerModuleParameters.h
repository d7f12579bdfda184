/*
 * Parameter indices of the flanger, in binding order, count last.
 */
#pragma once

#include <cstddef>

namespace vemo {

enum class FlangerModuleParameter : std::size_t { on, delay, rate, feedback, mix, count };

} // namespace vemo
