/*
 * Phaser parameter indices; `count` sizes the kernel's parameter table.
 */
#pragma once

#include <cstddef>

namespace vemo {

enum class PhaserModuleParameter : std::size_t { on, rate, feedback, mix, count };

} // namespace vemo
