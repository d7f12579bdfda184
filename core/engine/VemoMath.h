#pragma once

// Math the kernels share: sine, cosine and tangent of pi times x, exp10, and the same functions
// on a two-lane double vector whose lanes give exactly the scalar results.

#include <cmath>
#include <cstdint>
#include <limits>

namespace vemo {

inline constexpr double pi = 3.14159265358979323846;
inline constexpr double twoPi = 2.0 * pi;

namespace detail {

/// Splits x into a quadrant q (0...3) and a remainder r in [-0.25, 0.25] with x = q / 2 + r
/// (modulo 2), so sin(pi x) and cos(pi x) come from sin and cos of a small angle. Integers and
/// halves give r = 0 exactly, which keeps sinpi(1) at 0 and cospi(0.5) at 0.
inline void reducePi(double x, int& quadrant, double& r) {
    if (std::fabs(x) >=
        4503599627370496.0) { // 2^52: x is an integer, its parity is all that counts
        r = 0.0;
        quadrant = std::fmod(x, 2.0) == 0.0 ? 0 : 2;
        return;
    }
    const double twice = std::nearbyint(2.0 * x);
    r = x - 0.5 * twice;
    const double q = std::fmod(twice, 4.0);
    quadrant = static_cast<int>(q < 0 ? q + 4.0 : q);
}

} // namespace detail

/// sin(pi x), exact at multiples of one half.
inline double sinpi(double x) {
    if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
    int q;
    double r;
    detail::reducePi(x, q, r);
    double y;
    switch (q) {
    case 0:
        y = std::sin(pi * r);
        break;
    case 1:
        y = std::cos(pi * r);
        break;
    case 2:
        y = -std::sin(pi * r);
        break;
    default:
        y = -std::cos(pi * r);
        break;
    }
    // sin(pi x) is odd: keep the sign of a zero result with the sign of x.
    return y == 0.0 ? std::copysign(0.0, x) : y;
}

/// cos(pi x), exact at multiples of one half (+0 at odd halves).
inline double cospi(double x) {
    if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
    int q;
    double r;
    detail::reducePi(x, q, r);
    double y;
    switch (q) {
    case 0:
        y = std::cos(pi * r);
        break;
    case 1:
        y = -std::sin(pi * r);
        break;
    case 2:
        y = -std::cos(pi * r);
        break;
    default:
        y = std::sin(pi * r);
        break;
    }
    return y == 0.0 ? 0.0 : y;
}

/// sin(pi x) and cos(pi x) together.
inline void sincospi(double x, double& s, double& c) {
    s = sinpi(x);
    c = cospi(x);
}

/// tan(pi x): exact 0 at integers, infinite at odd halves.
inline double tanpi(double x) {
    const double s = sinpi(x);
    const double c = cospi(x);
    if (c == 0.0) {
        if (!std::isfinite(s)) return s;
        return std::copysign(std::numeric_limits<double>::infinity(), s);
    }
    return s / c;
}

/// 10 to the power x.
inline double exp10(double x) {
    return ::exp10(x);
}

/// Two doubles processed together, as two voices of a lane.
typedef double double2 __attribute__((vector_size(16)));

inline double2 makeDouble2(double a, double b) {
    return double2{a, b};
}

namespace detail {
template <typename F> inline double2 lanewise(double2 v, F f) {
    return double2{f(v[0]), f(v[1])};
}
template <typename F> inline double2 lanewise(double2 a, double2 b, F f) {
    return double2{f(a[0], b[0]), f(a[1], b[1])};
}
} // namespace detail

inline double2 sinpi(double2 v) {
    return detail::lanewise(v, [](double x) { return sinpi(x); });
}
inline double2 cospi(double2 v) {
    return detail::lanewise(v, [](double x) { return cospi(x); });
}
inline double2 tanpi(double2 v) {
    return detail::lanewise(v, [](double x) { return tanpi(x); });
}
inline void sincospi(double2 v, double2& s, double2& c) {
    s = sinpi(v);
    c = cospi(v);
}
inline double2 exp(double2 v) {
    return detail::lanewise(v, [](double x) { return std::exp(x); });
}
inline double2 exp2(double2 v) {
    return detail::lanewise(v, [](double x) { return std::exp2(x); });
}
inline double2 exp10(double2 v) {
    return detail::lanewise(v, [](double x) { return exp10(x); });
}
inline double2 expm1(double2 v) {
    return detail::lanewise(v, [](double x) { return std::expm1(x); });
}
inline double2 log(double2 v) {
    return detail::lanewise(v, [](double x) { return std::log(x); });
}
inline double2 log2(double2 v) {
    return detail::lanewise(v, [](double x) { return std::log2(x); });
}
inline double2 log10(double2 v) {
    return detail::lanewise(v, [](double x) { return std::log10(x); });
}
inline double2 cbrt(double2 v) {
    return detail::lanewise(v, [](double x) { return std::cbrt(x); });
}
inline double2 tanh(double2 v) {
    return detail::lanewise(v, [](double x) { return std::tanh(x); });
}
inline double2 pow(double2 a, double2 b) {
    return detail::lanewise(a, b, [](double x, double y) { return std::pow(x, y); });
}
inline double2 fmod(double2 a, double2 b) {
    return detail::lanewise(a, b, [](double x, double y) { return std::fmod(x, y); });
}
/// Integral parts into `whole`, fractional parts returned, lane by lane.
inline double2 modf(double2 v, double2& whole) {
    double w0, w1;
    const double f0 = std::modf(v[0], &w0);
    const double f1 = std::modf(v[1], &w1);
    whole = double2{w0, w1};
    return double2{f0, f1};
}
/// Lane minimum and maximum ignore a NaN operand, like fmin and fmax.
inline double2 fmin(double2 a, double2 b) {
    return detail::lanewise(a, b, [](double x, double y) { return std::fmin(x, y); });
}
inline double2 fmax(double2 a, double2 b) {
    return detail::lanewise(a, b, [](double x, double y) { return std::fmax(x, y); });
}

/// Clamp through maxNum then minNum: a NaN input becomes lo.
inline double clampNum(double x, double lo, double hi) {
    return std::fmin(std::fmax(x, lo), hi);
}

/// A NaN or infinite sample becomes 0, so nothing non-finite leaves a kernel chain.
inline double finiteOrZero(double x) {
    return std::isfinite(x) ? x : 0.0;
}

} // namespace vemo
