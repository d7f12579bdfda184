#pragma once

#include "core/engine/VemoMath.h"

#include <cstdint>

namespace vemo {

enum class OnePoleFilterType : int32_t { highPass = 0, lowPass = 1 };

/// A stereo first-order high-pass or low-pass (bilinear transform, prewarped): unity gain at DC
/// for the low-pass and at Nyquist for the high-pass, -3 dB at the cutoff. Lane 0 is the left
/// channel, lane 1 the right. Until the first coefficient update it passes its input unchanged.
class OnePoleFilter {
public:
    explicit OnePoleFilter(OnePoleFilterType filterType) : type(filterType) {}

    /// Coefficients of both channels from `cutoff` and `sampleRate`; the state is kept. Cutoffs
    /// are kept below 0.49 of the sample rate, where the prewarped tangent stays positive and the
    /// filter stable.
    void updateCoefficients() {
        double2 g;
        for (int c = 0; c < 2; ++c)
            g[c] = tanpi(clampNum(cutoff[c] / sampleRate, 0.0, maxRelativeCutoff));
        const double2 one = {1.0, 1.0};
        switch (type) {
        case OnePoleFilterType::highPass:
            b0 = one / (one + g);
            b1 = -b0;
            a1 = (one - g) / (one + g);
            break;
        case OnePoleFilterType::lowPass:
            b0 = g / (one + g);
            b1 = b0;
            a1 = (one - g) / (one + g);
            break;
        }
    }

    /// Takes the sample rate, recomputes the coefficients and empties the state.
    void reset(double rate) {
        sampleRate = rate;
        updateCoefficients();
        x1 = double2{};
        y1 = double2{};
    }

    /// One stereo sample through the filter.
    double2 process(double2 x) {
        const double2 y = b0 * x + b1 * x1 + a1 * y1;
        x1 = x;
        y1 = y;
        return y;
    }

    static constexpr double maxRelativeCutoff = 0.49;

    OnePoleFilterType type;
    double sampleRate = 44100.0;       ///< Hz
    double2 cutoff = {1000.0, 1000.0}; ///< Hz, per channel
    double2 b0 = {1.0, 1.0};
    double2 b1 = {};
    double2 a1 = {};
    double2 x1 = {}; ///< previous input
    double2 y1 = {}; ///< previous output
};

} // namespace vemo
