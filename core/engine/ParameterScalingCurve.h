#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>

namespace vemo {

/// How a parameter's normalised value 0...1 maps onto its range: n stands for
/// curved(min) + n * (curved(max) - curved(min)), turned back by the curve's inverse.
/// Shared by the engine and the model.
enum class ParameterScalingCurve : int64_t {
    linear = 0,
    linearIntegerSteps = 1, ///< linear; user-interface input snaps to whole units
    stepped = 2,            ///< linear; values round to whole units, halves away from zero
    logarithmic = 3,
    cubeRoot = 4,
    squareRoot = 5,
    square = 6,
    cube = 7,
    exponential = 8,
};

/// A value mapped into the curve's domain, in the value's own precision: the engine works in
/// double, the model in float (logf, cbrtf...), and neither goes through the other's type.
template <std::floating_point T> inline T curvedValue(ParameterScalingCurve curve, T x) {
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

/// The inverse of curvedValue: a point of the curved domain back to a value.
template <std::floating_point T> inline T uncurvedValue(ParameterScalingCurve curve, T y) {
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

} // namespace vemo
