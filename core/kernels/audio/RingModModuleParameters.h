/*
 * Ring modulator parameter indices; count is their total, three.
 */
#pragma once

#include <cstddef>

namespace vemo {

enum class RingModModuleParameter : std::size_t { on, frequency, character, count };

} // namespace vemo
