#pragma once

// Reading levels out of rendered samples.

#include <cmath>
#include <complex>
#include <cstddef>
#include <numbers>
#include <vector>

namespace vemo::test {

/// Amplitude of the component at `frequency` (Hz) in `samples`: one bin of a discrete Fourier
/// transform. Exact for a steady sinusoid when the samples hold whole periods; frequency 0 gives
/// the mean.
inline double toneAmplitude(const std::vector<double>& samples, double frequency,
                            double sampleRate) {
    if (samples.empty()) return 0.0;
    std::complex<double> sum{};
    const double w = 2.0 * std::numbers::pi * frequency / sampleRate;
    for (std::size_t n = 0; n < samples.size(); ++n)
        sum += samples[n] * std::polar(1.0, -w * static_cast<double>(n));
    const double scale = frequency == 0.0 ? 1.0 : 2.0;
    return scale * std::abs(sum) / static_cast<double>(samples.size());
}

inline double mean(const std::vector<double>& samples) {
    double sum = 0.0;
    for (double x : samples) sum += x;
    return samples.empty() ? 0.0 : sum / static_cast<double>(samples.size());
}

inline double peak(const std::vector<double>& samples) {
    double m = 0.0;
    for (double x : samples) m = std::fmax(m, std::fabs(x));
    return m;
}

/// 20 log10 of a gain.
inline double decibels(double gain) {
    return 20.0 * std::log10(gain);
}

} // namespace vemo::test
