#pragma once

#include <cstddef>

namespace vemo {

enum class DSOscillatorModuleParameter : std::size_t { on, phase, shape, harmonics, level, count };

/// What the editor needs to draw the current voice's waveform.
struct DSOscillatorModuleData {
    double phase; ///< start phase, or the latched running phase when free-running
    double shape;
    /// (10^Harmonics - 1) / 9, the value the waveform uses (not the parameter).
    double harmonicsInternal;
    double level;
};

} // namespace vemo
