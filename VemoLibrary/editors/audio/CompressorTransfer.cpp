/*
 * Converts normalized Compressor parameters to real units and evaluates the static soft-knee
 * curve.
 */
#include "VemoLibrary/editors/audio/CompressorTransfer.h"

#include "VemoLibrary/model/ParameterValues.h"

namespace vemo {

CompressorTransfer CompressorTransfer::fromNormalized(double threshold, double ratio, double knee,
                                                      double makeUp) {
    using C = ParameterScalingCurve;
    const auto real = [](double normalized, C curve, float min, float max) {
        return static_cast<double>(
            unnormalizeValue(static_cast<float>(normalized), curve, min, max));
    };
    CompressorTransfer transfer;
    transfer.threshold = real(threshold, C::linear, -50.0f, 0.0f);
    // A normalized ratio of exactly 1 gives slope 1, a flat output above the knee; otherwise, a
    // real ratio of 4 gives slope 0.75.
    transfer.slope = ratio == 1.0 ? 1.0 : 1.0 - 1.0 / real(ratio, C::logarithmic, 1.0f, 50.0f);
    transfer.knee = real(knee, C::linear, 0.0f, 36.0f);
    transfer.makeUp = real(makeUp, C::linear, -36.0f, 36.0f);
    return transfer;
}

double CompressorTransfer::output(double input) const {
    const double d = input - threshold;
    const double half = knee / 2.0;
    if (d <= -half) return input + makeUp;
    if (d >= half) return input - slope * d + makeUp;
    // A quadratic blend across the knee. With a knee of 0, the two earlier tests cover every
    // finite d, so this line never divides by zero. Example: with threshold −20, knee 10 and slope
    // 0.75, input −20 gives −20.9375.
    return input - slope * (d + half) * (d + half) / (2.0 * knee) + makeUp;
}

} // namespace vemo
