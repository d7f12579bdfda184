#pragma once

#include <cstddef>

namespace vemo {

enum class VPSOscillatorModuleParameter : std::size_t { on, phase, skew, formants, level, count };

/// What the editor needs to draw the current voice's waveform.
struct VPSOscillatorModuleData {
    double phase; ///< start phase, or the latched running phase when free-running
    double d;     ///< Skew
    double v;     ///< Formants
    double level;
};

} // namespace vemo
