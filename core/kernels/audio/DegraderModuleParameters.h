#pragma once

#include <cstddef>

namespace vemo {

enum class DegraderModuleParameter : std::size_t { on, clock, bits, mix, count };

/// The current voice's settings, for the editor's graph.
struct DegraderModuleData {
    double clockStep; ///< Clock / sample rate: captures per sample
    /// The step count 2^Bits - 1 (not the bit count), passed to CBitCrusher as it is.
    double depthInBits;
    double mix;
};

} // namespace vemo
