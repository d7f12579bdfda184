/*
 * Indexes the correlation meter's only switch; count gives their number.
 */
#pragma once

#include <cstddef>

namespace vemo {

enum class CorrelationModuleParameter : std::size_t { on, count };

} // namespace vemo
