/*
 * Indices of the glide kernel's parameters, and the item values of its Mode and Trigger lists.
 */
#pragma once

#include <cstddef>
#include <cstdint>

namespace vemo {

enum class GlideModuleParameter : std::size_t { on, mode, interval, trigger, count };
enum class GlideModuleParameterModeItem : int32_t { time, rate, count };
enum class GlideModuleParameterTriggerItem : int32_t { retrig, legato, count };

} // namespace vemo
