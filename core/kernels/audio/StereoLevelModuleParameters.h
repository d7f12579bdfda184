#pragma once

#include <cstddef>

namespace vemo {

enum class BalanceModuleParameter : std::size_t { on, pan, count };
enum class DualPanModuleParameter : std::size_t { on, left, right, count };
enum class StereoPanModuleParameter : std::size_t { on, pan, spread, count };
enum class MidSideModuleParameter : std::size_t { on, midSide, count };
enum class PhaseInverterModuleParameter : std::size_t { on, left, right, count };
enum class LevelModuleParameter : std::size_t { on, level, count };
enum class VolumeModuleParameter : std::size_t { on, volume, gain, count };

/// Where Stereo Pan places its two inputs in the stereo field, each -1...1.
struct StereoPanModuleData {
    double leftPosition;
    double rightPosition;
};

} // namespace vemo
