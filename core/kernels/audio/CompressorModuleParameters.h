#pragma once

#include <cstddef>

namespace vemo {

enum class CompressorModuleParameter : std::size_t {
    on,
    threshold,
    ratio,
    knee,
    makeUp,
    attack,
    release,
    mix,
    grReset,
    count
};

/// Display record of the gain-reduction meter.
struct CompressorModuleData {
    double gainReduction;     ///< dB, >= 0: applied at the last publish
    double peakGainReduction; ///< dB, >= 0: largest since the last GR Reset
};

} // namespace vemo
