#pragma once

#include <cstddef>
#include <cstdint>

namespace vemo {

enum class VAOscillatorModuleParameter : std::size_t {
    on,
    waveform,
    phase,
    shape,
    sync,
    level,
    ring,
    count
};

/// Waveforms 0...3 take Sync as their third input, all others Shape.
enum class VAOscillatorModuleParameterWaveformItem : int32_t {
    sawtooth,
    sine,
    square,
    triangle,
    parabolicSine,
    alternatingSine,
    bipolarSquarePulse,
    bipolarSquaredSine,
    fullWaveRectifiedSine,
    halfWaveRectifiedSine,
    rectangle,
    trapezoid,
    triangleSawtooth,
    triangularPulse,
    count
};

/// What the oscillator editor shows.
struct VAOscillatorModuleData {
    int64_t waveformIndex;
    /// The running phase latched at the latest note start when free-running, else the Phase
    /// parameter.
    double phase;
    /// The current voice's Sync (waveforms 0...3) or Shape (the others).
    double shapeOrSync;
    double level; ///< the current voice's Level
};

} // namespace vemo
