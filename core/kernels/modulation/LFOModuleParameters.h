#pragma once

#include <cstddef>
#include <cstdint>

namespace vemo {

enum class LFOModuleParameter : std::size_t {
    on,
    waveform,
    sync,
    rate,
    offset,
    tilt,
    phase,
    depth,
    bias,
    cycles,
    trigger,
    count
};

/// Items of the Waveform list; item = list index = the kernel's Waveform value.
enum class LFOModuleParameterWaveformItem : int32_t { sine, triangle, square, count };
/// Items of the Trigger list; item = list index = the clock's trigger mode.
enum class LFOModuleParameterTriggerModeItem : int32_t { free, retrig, legato, count };

} // namespace vemo
