#pragma once

namespace vemo {

/// The Compressor's static curve as its pad draws it, in decibels: output level for an input
/// level, from the threshold, the slope factor 1 − 1/ratio (1 for the limiter at the top of the
/// Ratio range), the knee width and the make-up gain.
struct CompressorTransfer {
    double threshold = 0.0; ///< dB, −50...0
    double slope = 0.0;     ///< 0 (ratio 1) ... 1 (limiter)
    double knee = 0.0;      ///< dB, 0...36
    double makeUp = 0.0;    ///< dB, −36...36

    /// From the four normalized parameter values, with the pad's own copy of the kernel's ranges
    /// and curves: threshold −50...0 dB linear, ratio 1...50 logarithmic (a normalized 1 is the
    /// limiter), knee 0...36 dB linear, make-up −36...36 dB linear.
    static CompressorTransfer fromNormalized(double threshold, double ratio, double knee,
                                             double makeUp);

    /// Below the knee the input plus make-up; above it reduced by slope × (input − threshold);
    /// a quadratic blend across the knee. A knee of 0 is a sharp corner (no division).
    double output(double input) const;
};

} // namespace vemo
