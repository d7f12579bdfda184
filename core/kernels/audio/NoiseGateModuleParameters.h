#pragma once

#include <cstddef>

namespace vemo {

enum class NoiseGateModuleParameter : std::size_t {
    on,
    threshold,
    hysteresis,
    reduction,
    attack,
    hold,
    release,
    count
};

/// Display record of the gain-reduction meter.
struct NoiseGateModuleData {
    double gain = 0.0; ///< dB, <= 0: applied at the last processed sample
};

} // namespace vemo
