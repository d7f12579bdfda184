/*
 * Indexes the DC blocker's parameters; count gives their number.
 */
#pragma once

#include <cstddef>

namespace vemo {

enum class DCBlockerModuleParameter : std::size_t { on, frequency, count };

} // namespace vemo
