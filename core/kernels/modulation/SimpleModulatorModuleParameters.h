/*
 * Parameter indices of the five simple modulators: item 0 of each enum is On, and the trailing
 * count gives its number of parameters.
 */
#pragma once

#include <cstddef>

namespace vemo {

enum class MacroModuleParameter : std::size_t { on, macro, count };
enum class MacroButtonModuleParameter : std::size_t { on, macro, smooth, count };
enum class MultiplyAddModuleParameter : std::size_t { on, a, b, c, count };
enum class AudioToModModuleParameter : std::size_t { on, depth, count };
enum class PitchFollowerModuleParameter : std::size_t { on, center, count };

} // namespace vemo
