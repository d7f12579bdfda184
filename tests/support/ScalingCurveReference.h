#pragma once

// The parameter scaling curves as the engine (double) and the model (float) each wrote them
// before they shared one form, with the values to compare them on: the reference that the
// shared form must match bit for bit.

#include "core/engine/ParameterScalingCurve.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace vemo::test {

namespace reference {

inline double curvedDouble(ParameterScalingCurve curve, double x) {
    switch (curve) {
    case ParameterScalingCurve::logarithmic:
        return std::log(x);
    case ParameterScalingCurve::cubeRoot:
        return std::cbrt(x);
    case ParameterScalingCurve::squareRoot:
        return std::sqrt(x);
    case ParameterScalingCurve::square:
        return x * x;
    case ParameterScalingCurve::cube:
        return x * x * x;
    case ParameterScalingCurve::exponential:
        return std::exp(x);
    default:
        return x;
    }
}

inline double uncurvedDouble(ParameterScalingCurve curve, double y) {
    switch (curve) {
    case ParameterScalingCurve::stepped:
        return std::round(y);
    case ParameterScalingCurve::logarithmic:
        return std::exp(y);
    case ParameterScalingCurve::cubeRoot:
        return y * y * y;
    case ParameterScalingCurve::squareRoot:
        return y * y;
    case ParameterScalingCurve::square:
        return std::sqrt(y);
    case ParameterScalingCurve::cube:
        return std::cbrt(y);
    case ParameterScalingCurve::exponential:
        return std::log(y);
    default:
        return y;
    }
}

inline float curvedFloat(ParameterScalingCurve curve, float x) {
    switch (curve) {
    case ParameterScalingCurve::logarithmic:
        return std::log(x);
    case ParameterScalingCurve::cubeRoot:
        return std::cbrt(x);
    case ParameterScalingCurve::squareRoot:
        return std::sqrt(x);
    case ParameterScalingCurve::square:
        return x * x;
    case ParameterScalingCurve::cube:
        return x * x * x;
    case ParameterScalingCurve::exponential:
        return std::exp(x);
    default:
        return x;
    }
}

/// The model never asks the inverse of a stepped curve (it rounds those itself), so its form
/// had no stepped case.
inline float uncurvedFloat(ParameterScalingCurve curve, float y) {
    switch (curve) {
    case ParameterScalingCurve::logarithmic:
        return std::exp(y);
    case ParameterScalingCurve::cubeRoot:
        return y * y * y;
    case ParameterScalingCurve::squareRoot:
        return y * y;
    case ParameterScalingCurve::square:
        return std::sqrt(y);
    case ParameterScalingCurve::cube:
        return std::cbrt(y);
    case ParameterScalingCurve::exponential:
        return std::log(y);
    default:
        return y;
    }
}

/// The model's value to 0...1, as it stood.
inline float normalizeFloat(float value, ParameterScalingCurve curve, float min, float max) {
    const auto raw = static_cast<int64_t>(curve);
    if (raw < 0 || raw > 8) return 0.0f;
    const bool stepped = curve == ParameterScalingCurve::linearIntegerSteps ||
                         curve == ParameterScalingCurve::stepped;
    float x = std::isnan(value) ? min : std::clamp(value, min, std::max(min, max));
    float normalized;
    if (stepped) {
        x = std::round(x);
        normalized = (x - min) / (max - min);
    } else {
        const float low = curvedFloat(curve, min);
        normalized = (curvedFloat(curve, x) - low) / (curvedFloat(curve, max) - low);
    }
    return std::isfinite(normalized) ? normalized : 0.0f;
}

/// The model's 0...1 back to the range, as it stood.
inline float unnormalizeFloat(float normalized, ParameterScalingCurve curve, float min, float max) {
    const auto raw = static_cast<int64_t>(curve);
    if (raw < 0 || raw > 8) return min;
    const bool stepped = curve == ParameterScalingCurve::linearIntegerSteps ||
                         curve == ParameterScalingCurve::stepped;
    const float n = std::isnan(normalized) ? 0.0f : std::clamp(normalized, 0.0f, 1.0f);
    float value;
    if (stepped) {
        value = std::round(min + n * (max - min));
    } else {
        const float low = curvedFloat(curve, min);
        value = uncurvedFloat(curve, low + n * (curvedFloat(curve, max) - low));
    }
    return std::isfinite(value) ? value : min;
}

} // namespace reference

/// Every curve, and raw values no curve has (they act as linear).
inline std::vector<ParameterScalingCurve> allCurves() {
    std::vector<ParameterScalingCurve> curves;
    for (int64_t raw : {int64_t{-1}, int64_t{0}, int64_t{1}, int64_t{2}, int64_t{3}, int64_t{4},
                        int64_t{5}, int64_t{6}, int64_t{7}, int64_t{8}, int64_t{9}, int64_t{100}})
        curves.push_back(static_cast<ParameterScalingCurve>(raw));
    return curves;
}

/// Edge values of T and a fixed-seed spread over the ranges the modules use, from tiny
/// fractions to the largest frequencies and times, both signs.
template <class T> std::vector<T> sampleValues() {
    using L = std::numeric_limits<T>;
    std::vector<T> values = {
        T(0),        -T(0),        T(1),          T(-1),           T(0.5),
        T(2),        T(12),        T(19.5),       T(19968),        T(22050),
        T(0.001),    T(1e-30),     L::min(),      L::denorm_min(), L::max(),
        L::lowest(), L::epsilon(), L::infinity(), -L::infinity(),  L::quiet_NaN()};
    std::mt19937_64 random(56);
    for (int decade = -12; decade <= 6; ++decade) {
        std::uniform_real_distribution<double> mantissa(1.0, 10.0);
        for (int i = 0; i < 200; ++i) {
            const double v = mantissa(random) * std::pow(10.0, decade);
            values.push_back(static_cast<T>(v));
            values.push_back(static_cast<T>(-v));
        }
    }
    // Whole numbers and halves, where the stepped curve rounds, and a grid over 0...1.
    for (int i = -40; i <= 40; ++i) values.push_back(static_cast<T>(i * 0.5));
    for (int i = 0; i <= 256; ++i) values.push_back(static_cast<T>(i) / T(256));
    return values;
}

/// The bits of a value, so that NaNs and signed zeros compare too.
template <class T> auto bitsOf(T value) {
    if constexpr (sizeof(T) == 8)
        return std::bit_cast<uint64_t>(value);
    else
        return std::bit_cast<uint32_t>(value);
}

} // namespace vemo::test
