#pragma once

#include <cstddef>
#include <cstdint>

namespace vemo {

enum class DistortionModuleParameter : std::size_t {
    on,
    type,
    drive,
    asymmetry,
    output,
    mix,
    count
};

enum class DistortionModuleParameterTypeItem : int32_t { saturation = 0, foldback = 1 };

/// The current voice's curve, for the editor's transfer graph.
struct DistortionModuleData {
    int64_t typeIndex;
    double positiveDrive;      ///< input multiplier of samples above zero
    double negativeDrive;      ///< input multiplier of the other samples
    double positiveMultiplier; ///< curve output multiplier above zero
    double negativeMultiplier; ///< curve output multiplier of the other samples
};

} // namespace vemo
