#pragma once

// Math the kernels share: sine, cosine and tangent of pi times x, exp10, and the same functions
// on a two-lane double vector whose lanes give exactly the scalar results.

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace vemo {

inline constexpr double pi = 3.14159265358979323846;
inline constexpr double twoPi = 2.0 * pi;

/// fmin without the library call: the smaller of a and b, or the one that is not a NaN (the
/// same result as std::fmin, signed zeros included).
inline double minNum(double a, double b) {
    return a < b || b != b ? a : b;
}
/// fmax without the library call, the same result as std::fmax.
inline double maxNum(double a, double b) {
    return a > b || b != b ? a : b;
}

/// floor(x) without the library call (x86-64 has no rounding instruction before SSE4.1): the
/// same result as std::floor for every input, signed zeros and NaN included, and branch-free,
/// so loops over voices vectorise. Adding and taking away 2^52 rounds |x| to a whole number
/// (in any rounding mode); a result above x steps down by one.
inline double floorFast(double x) {
    constexpr double wholeAbove = 0x1p52; // every double from here on is whole
    const double a = std::fabs(x);
    double t = std::copysign((a + wholeAbove) - wholeAbove, x);
    t = t > x ? t - 1.0 : t;
    return a < wholeAbove ? t : x;
}

namespace detail {

/// Splits x into a quadrant q (0...3) and a remainder r in [-0.25, 0.25] with x = q / 2 + r
/// (modulo 2), so sin(pi x) and cos(pi x) come from sin and cos of a small angle. Integers and
/// halves give r = 0 exactly, which keeps sinpi(1) at 0 and cospi(0.5) at 0.
inline void reducePi(double x, int& quadrant, double& r) {
    const double ax = std::fabs(x);
    if (ax < 0x1p50) {
        // Adding and taking away 1.5 * 2^52 rounds 2x to the nearest integer, ties to even, as
        // nearbyint does; the integer's two low bits are the quadrant.
        constexpr double shifter = 0x1.8p52;
        const double twice = (2.0 * x + shifter) - shifter;
        r = x - 0.5 * twice;
        quadrant = static_cast<int>(static_cast<int64_t>(twice) & 3);
        return;
    }
    if (ax >= 4503599627370496.0) { // 2^52: x is an integer, its parity is all that counts
        r = 0.0;
        quadrant = std::fmod(x, 2.0) == 0.0 ? 0 : 2;
        return;
    }
    const double twice = std::nearbyint(2.0 * x);
    r = x - 0.5 * twice;
    const double q = std::fmod(twice, 4.0);
    quadrant = static_cast<int>(q < 0 ? q + 4.0 : q);
}

/// sin(pi x) of the quadrant and remainder, from sin and cos of the small angle.
inline double sinpiOfReduced(double x, int q, double sine, double cosine) {
    double y = (q & 1) != 0 ? cosine : sine;
    if ((q & 2) != 0) y = -y;
    // sin(pi x) is odd: keep the sign of a zero result with the sign of x.
    return y == 0.0 ? std::copysign(0.0, x) : y;
}

/// cos(pi x) of the quadrant and remainder (+0 at odd halves).
inline double cospiOfReduced(int q, double sine, double cosine) {
    double y = (q & 1) != 0 ? sine : cosine;
    if (((q + 1) & 2) != 0) y = -y;
    return y == 0.0 ? 0.0 : y;
}

} // namespace detail

/// sin(pi x), exact at multiples of one half.
inline double sinpi(double x) {
    if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
    int q;
    double r;
    detail::reducePi(x, q, r);
    const double a = pi * r;
    return (q & 1) != 0 ? detail::sinpiOfReduced(x, q, 0.0, std::cos(a))
                        : detail::sinpiOfReduced(x, q, std::sin(a), 0.0);
}

/// cos(pi x), exact at multiples of one half (+0 at odd halves).
inline double cospi(double x) {
    if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
    int q;
    double r;
    detail::reducePi(x, q, r);
    const double a = pi * r;
    return (q & 1) != 0 ? detail::cospiOfReduced(q, std::sin(a), 0.0)
                        : detail::cospiOfReduced(q, 0.0, std::cos(a));
}

/// sin(pi x) and cos(pi x) together, from one reduction and one sincos.
inline void sincospi(double x, double& s, double& c) {
    if (!std::isfinite(x)) {
        s = c = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    int q;
    double r;
    detail::reducePi(x, q, r);
    double sine, cosine;
    ::sincos(pi * r, &sine, &cosine);
    s = detail::sinpiOfReduced(x, q, sine, cosine);
    c = detail::cospiOfReduced(q, sine, cosine);
}

/// tan(pi x): exact 0 at integers, infinite at odd halves.
inline double tanpi(double x) {
    double s, c;
    sincospi(x, s, c);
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

/// Whether voices 1 ... N - 1 hold the same value as voice 0, bit for bit: one computation then
/// serves every voice (a shared modulator, a ramp without modulation, voices in step).
template <int N, class Array> inline bool allVoicesAlike(const Array& values) {
    bool alike = true;
    for (int v = 1; v < N; ++v)
        alike &= std::bit_cast<uint64_t>(values[v]) == std::bit_cast<uint64_t>(values[0]);
    return alike;
}

// Two voices side by side: loads, stores and the branch-free helpers above on a double2, for
// the per-voice loops that the compiler would not vectorise by itself. Lane results equal the
// scalar ones.

/// Lane masks of double2 comparisons: all bits set where true.
typedef int64_t mask2 __attribute__((vector_size(16)));

inline double2 load2(const double* p) {
    double2 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void store2(double* p, double2 v) {
    std::memcpy(p, &v, sizeof v);
}
inline bool anyLane(mask2 m) {
    return (m[0] | m[1]) != 0;
}
inline double2 minNum(double2 a, double2 b) {
    return ((a < b) | (b != b)) ? a : b;
}
inline double2 maxNum(double2 a, double2 b) {
    return ((a > b) | (b != b)) ? a : b;
}
inline double2 floorFast(double2 x) {
    constexpr double wholeAbove = 0x1p52;
    constexpr int64_t signBit = INT64_MIN;
    const double2 a = (double2)((mask2)x & ~signBit);
    // Nonnegative (+0 at worst) wherever a < 2^52, the only lanes returned, so the sign of x
    // goes in with a plain or.
    const double2 rounded = (a + wholeAbove) - wholeAbove;
    double2 t = (double2)((mask2)rounded | ((mask2)x & signBit));
    // t - 0 is t (a -0 included), so the step down needs no select.
    t -= (double2)((mask2)(t > x) & (mask2)double2{1.0, 1.0});
    return a < wholeAbove ? t : x;
}

/// Clamp through maxNum then minNum: a NaN input becomes lo.
inline double clampNum(double x, double lo, double hi) {
    return minNum(maxNum(x, lo), hi);
}
inline double2 clampNum(double2 x, double lo, double hi) {
    return minNum(maxNum(x, double2{lo, lo}), double2{hi, hi});
}

/// A NaN or infinite sample becomes 0, so nothing non-finite leaves a kernel chain.
inline double finiteOrZero(double x) {
    return std::isfinite(x) ? x : 0.0;
}

} // namespace vemo
