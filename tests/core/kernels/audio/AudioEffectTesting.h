#pragma once

// Helpers shared by the audio effect tests: one-kernel Audio lanes, and the gain and phase of a
// sine, the settled gain at DC or Nyquist and the peak of an impulse response read from the
// output.

#include "core/engine/ModuleKernel.h"
#include "core/engine/VemoMath.h"
#include "tests/support/LaneRunner.h"
#include "tests/support/ParameterValues.h"
#include "tests/support/SignalMeasures.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vemo::test {

/// A kernel alone in an Audio lane at `rate`.
class EffectLane {
public:
    explicit EffectLane(ModuleKernel& k, double rate = 48000.0)
        : runner(ModuleLaneType::audio, 1, rate), kernel(k) {
        runner.add(k);
    }

    StereoFrame run(double left, double right) { return runner.run(StereoFrame{left, right}); }
    StereoFrame run(double both) { return run(both, both); }
    /// n samples of silence (or of a constant).
    void settle(std::size_t n, double level = 0.0) {
        for (std::size_t i = 0; i < n; ++i) run(level);
    }
    /// The left outputs for a left-only impulse at sample 0 followed by silence.
    std::vector<StereoFrame> impulse(std::size_t n, double left = 1.0, double right = 1.0) {
        std::vector<StereoFrame> out;
        out.reserve(n);
        out.push_back(run(left, right));
        for (std::size_t i = 1; i < n; ++i) out.push_back(run(0.0));
        return out;
    }

    LaneRunner runner;
    ModuleKernel& kernel;
};

/// Amplitude and phase (radians, relative to sin) of one frequency in a stretch of signal that
/// holds a whole number of its periods.
struct Tone {
    double amplitude = 0.0;
    double phase = 0.0;
};

inline Tone toneOf(const std::vector<double>& x, double frequency, double rate) {
    double s = 0.0, c = 0.0;
    for (std::size_t n = 0; n < x.size(); ++n) {
        const double w = 2.0 * frequency * double(n) / rate;
        s += x[n] * sinpi(w);
        c += x[n] * cospi(w);
    }
    const double scale = 2.0 / double(x.size());
    return {std::hypot(s, c) * scale, std::atan2(c, s)};
}

/// Feeds a sine of `amplitude` on both channels, lets the kernel settle for `settleSeconds`,
/// then reads the left output's tone over `measureSeconds` (which must hold a whole number of
/// periods) and returns it relative to the input sine.
inline Tone sineResponse(EffectLane& lane, double frequency, double settleSeconds = 0.5,
                         double amplitude = 0.5, double measureSeconds = 1.0) {
    const double rate = lane.runner.rate;
    const auto settle = static_cast<std::size_t>(settleSeconds * rate);
    const auto measure = static_cast<std::size_t>(measureSeconds * rate);
    std::vector<double> out;
    out.reserve(measure);
    for (std::size_t n = 0; n < settle + measure; ++n) {
        // The phase restarts at the measured stretch, so the phase reads against sin(w n).
        const double t = double(n) - double(settle);
        const double x = amplitude * sinpi(2.0 * frequency * t / rate);
        const StereoFrame y = lane.run(x);
        if (n >= settle) out.push_back(y.left);
    }
    Tone tone = toneOf(out, frequency, rate);
    tone.amplitude /= amplitude;
    return tone;
}

/// Index of the largest magnitude of one channel in [from, to).
inline std::size_t peakIndex(const std::vector<StereoFrame>& out, bool left, std::size_t from = 0,
                             std::size_t to = SIZE_MAX) {
    to = std::min(to, out.size());
    std::size_t best = from;
    for (std::size_t n = from; n < to; ++n) {
        const double v = std::fabs(left ? out[n].left : out[n].right);
        if (v > std::fabs(left ? out[best].left : out[best].right)) best = n;
    }
    return best;
}

/// Settled gain for a constant input (DC) or one alternating every sample (Nyquist).
inline double settledGain(EffectLane& lane, bool alternating, std::size_t samples = 48000) {
    double y = 0.0;
    for (std::size_t n = 0; n < samples; ++n) {
        const double x = alternating && (n & 1) ? -0.5 : 0.5;
        y = lane.run(x).left / x;
    }
    return y;
}

} // namespace vemo::test
