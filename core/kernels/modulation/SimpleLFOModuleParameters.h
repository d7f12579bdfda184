#pragma once

#include <cstddef>
#include <cstdint>

namespace vemo {

enum class SimpleLFOModuleParameter : std::size_t { on, waveform, sync, rate, offset, count };

/// Items of the Waveform list; item = list index = the kernel's Waveform value.
enum class SimpleLFOModuleParameterWaveformItem : int32_t {
    sine,
    triangle,
    square,
    saw,
    cosine,
    peak,
    step,
    rampUp,
    rampDown,
    randomGlide,
    randomHold,
    count
};

} // namespace vemo
