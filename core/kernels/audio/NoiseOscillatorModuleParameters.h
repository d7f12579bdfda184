/*
 * Parameter indices of the noise oscillator and its four noise types with their stored values.
 */
#pragma once

#include <cstddef>
#include <cstdint>

namespace vemo {

enum class NoiseOscillatorModuleParameter : std::size_t { on, type, level, count };

enum class NoiseOscillatorModuleParameterTypeItem : int32_t {
    pink = 0,
    warm = 1,
    white = 2,
    tuned = 3
};

} // namespace vemo
