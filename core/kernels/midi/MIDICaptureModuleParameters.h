#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vemo {

enum class MIDICaptureModuleParameter : std::size_t { on, startStop, count };

/// Values of the "Start/Stop" parameter.
enum class MIDICaptureModuleParameterStartStopItem : int32_t { start, stop };

enum class MIDICaptureModuleDataStatus : uint8_t { start, stop, event };

/// One record of a capture: a start, a stop, or a message that passed at that beat.
struct MIDICaptureModuleData {
    double beat = 0.0;
    MIDICaptureModuleDataStatus status = MIDICaptureModuleDataStatus::event;
    std::array<uint8_t, 3> message{}; ///< status, data 1, data 2; only for event records
};

} // namespace vemo
