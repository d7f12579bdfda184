/*
 * Indexes the comb filter's parameters, with count as their number, and lists the three Mode
 * values that choose how the delay is set.
 */
#pragma once

#include <cstddef>
#include <cstdint>

namespace vemo {

enum class CombFilterModuleParameter : std::size_t {
    on,
    mode,
    frequency,
    timeLeft,
    timeRight,
    blend,
    feedback,
    feedforward,
    feedbackFilter,
    highPassCutoff,
    count
};

enum class CombFilterModuleParameterModeItem : int32_t { freq = 0, time = 1, pitch = 2 };

} // namespace vemo
