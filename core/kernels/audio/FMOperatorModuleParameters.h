/*
 * Parameter indices of the FM operator, in binding order, count last.
 */
#pragma once

#include <cstddef>

namespace vemo {

enum class FMOperatorModuleParameter : std::size_t { on, mix, intensity, feedback, level, count };

} // namespace vemo
