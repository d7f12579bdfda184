/*
 * Parameter indices of the chorus; count is their number.
 */
#pragma once

#include <cstddef>

namespace vemo {

enum class ChorusModuleParameter : std::size_t { on, rate1, rate2, intensity, mix, count };

} // namespace vemo
