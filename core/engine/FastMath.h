#pragma once

// Polynomial forms of exp, exp2, and the sine, cosine and tangent of pi times x for the render
// path: no library call, within a few units in the last place of the library results (far
// inside 1e-6 relative), and one template for the scalar and the vector forms, so that every
// lane of a vector gives exactly the scalar result (the same operations in the same order; no
// fused multiply-add is formed, since the core is built without FMA and its AVX clones too).
//
// V is double, double2 or double4; comparisons on vectors give lane masks, on scalars bools, and
// `select` turns either into a choice.

#include "core/engine/VemoMath.h"

// A vector of four doubles passed or returned by value travels in a register in AVX code and
// through memory in plain code: a call from an AVX clone to a plain copy of a helper reads and
// writes the wrong place (an unoptimised build crashes). So every helper that takes or returns
// one is forced inline (VEMO_VECTOR_INLINE), helpers that stay out of line take them by
// reference, and no four-double vector crosses a real call (the lane-wise fallback takes them
// through memory). The compiler's warning on the AVX calling convention cannot guard this, as it
// also fires at every call of a forced-inline helper that returns a vector; the test
// WideVectorsCrossNoCall (scripts/check-vector-calls) does, over the unoptimised build.
#pragma GCC diagnostic ignored "-Wpsabi"
#define VEMO_VECTOR_INLINE [[gnu::always_inline]] inline

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

namespace vemo {

/// Four doubles processed together: four voices of a lane.
typedef double double4 __attribute__((vector_size(32)));
typedef int64_t mask4 __attribute__((vector_size(32)));

VEMO_VECTOR_INLINE double4 load4(const double* p) {
    double4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
VEMO_VECTOR_INLINE void store4(double* p, double4 v) {
    std::memcpy(p, &v, sizeof v);
}
inline bool anyLane(bool m) {
    return m;
}
/// Folded on vector registers (halves, then neighbours) rather than lane by lane.
VEMO_VECTOR_INLINE bool anyLane(mask4 m) {
    const mask4 halves = m | __builtin_shufflevector(m, m, 2, 3, 0, 1);
    const mask4 all = halves | __builtin_shufflevector(halves, halves, 1, 0, 3, 2);
    return all[0] != 0;
}
VEMO_VECTOR_INLINE bool allLanes(mask4 m) {
    return (m[0] & m[1] & m[2] & m[3]) != 0;
}
VEMO_VECTOR_INLINE double4 minNum(double4 a, double4 b) {
    return ((a < b) | (b != b)) ? a : b;
}
VEMO_VECTOR_INLINE double4 maxNum(double4 a, double4 b) {
    return ((a > b) | (b != b)) ? a : b;
}
VEMO_VECTOR_INLINE double4 clampNum(double4 x, double lo, double hi) {
    return minNum(maxNum(x, double4{lo, lo, lo, lo}), double4{hi, hi, hi, hi});
}
VEMO_VECTOR_INLINE double4 floorFast(double4 x) {
    constexpr double wholeAbove = 0x1p52;
    constexpr int64_t signBit = INT64_MIN;
    const double4 a = (double4)((mask4)x & ~signBit);
    const double4 rounded = (a + wholeAbove) - wholeAbove;
    double4 t = (double4)((mask4)rounded | ((mask4)x & signBit));
    t -= (double4)((mask4)(t > x) & (mask4)double4{1.0, 1.0, 1.0, 1.0});
    return a < wholeAbove ? t : x;
}

/// The vector type of W voices side by side (W = 1: a plain double).
template <int W> struct VoiceVector;
template <> struct VoiceVector<1> { using type = double; };
template <> struct VoiceVector<2> { using type = double2; };
template <> struct VoiceVector<4> { using type = double4; };
/// The widest vector a lane of N voices fills: 1, 2 or 4 voices.
template <int N> inline constexpr int voiceWidth = N < 4 ? N : 4;
template <int N> using VoicesOf = typename VoiceVector<voiceWidth<N>>::type;

/// The lane mask type of a voice vector (bool for one voice).
template <class V> using MaskOf = decltype(V{} < V{});

inline bool notMask(bool m) {
    return !m;
}
inline mask2 notMask(mask2 m) {
    return ~m;
}
VEMO_VECTOR_INLINE mask4 notMask(mask4 m) {
    return ~m;
}

/// Per-voice flags kept as all-ones or zero words, loaded as the mask of a voice vector.
template <class V> [[gnu::always_inline]] inline MaskOf<V> loadMask(const int64_t* p) {
    if constexpr (sizeof(V) == sizeof(double)) {
        return *p != 0;
    } else {
        MaskOf<V> m;
        std::memcpy(&m, p, sizeof m);
        return m;
    }
}

template <class V> [[gnu::always_inline]] inline V loadVoices(const double* p) {
    if constexpr (sizeof(V) == sizeof(double)) {
        return *p;
    } else {
        V v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
}
template <class V> [[gnu::always_inline]] inline void storeVoices(double* p, V v) {
    if constexpr (sizeof(V) == sizeof(double))
        *p = v;
    else
        std::memcpy(p, &v, sizeof v);
}

namespace fastmath {

template <class V> struct Traits;
template <> struct Traits<double> {
    using Mask = bool;
    using Bits = uint64_t;
    static double splat(double x) { return x; }
    static Bits bits(double x) { return std::bit_cast<uint64_t>(x); }
    static double fromBits(Bits b) { return std::bit_cast<double>(b); }
    static double select(bool m, double a, double b) { return m ? a : b; }
    static bool any(bool m) { return m; }
};
template <> struct Traits<double2> {
    using Mask = mask2;
    using Bits = mask2;
    static double2 splat(double x) { return double2{x, x}; }
    static Bits bits(double2 x) { return (mask2)x; }
    static double2 fromBits(Bits b) { return (double2)b; }
    static double2 select(mask2 m, double2 a, double2 b) { return m ? a : b; }
    static bool any(mask2 m) { return anyLane(m); }
};
template <> struct Traits<double4> {
    using Mask = mask4;
    using Bits = mask4;
    VEMO_VECTOR_INLINE static double4 splat(double x) { return double4{x, x, x, x}; }
    VEMO_VECTOR_INLINE static Bits bits(double4 x) { return (mask4)x; }
    VEMO_VECTOR_INLINE static double4 fromBits(Bits b) { return (double4)b; }
    VEMO_VECTOR_INLINE static double4 select(mask4 m, double4 a, double4 b) { return m ? a : b; }
    VEMO_VECTOR_INLINE static bool any(mask4 m) { return anyLane(m); }
};

/// Adding and taking away 1.5 * 2^52 rounds |x| < 2^51 to a whole number (ties to even); the
/// sum's low mantissa bits hold that number in two's complement.
inline constexpr double roundingShifter = 0x1.8p52;

/// 2^k for whole k in -1022 ... 1023, from the shifted sum `t` = k + 1.5 * 2^52.
template <class V> [[gnu::always_inline]] inline V powerOfTwo(V t) {
    using T = Traits<V>;
    return T::fromBits((T::bits(t) << 52) + T::bits(T::splat(1.0)));
}

/// e^r for |r| <= ln(2) / 2 (Taylor terms to r^12: the first omitted term stays below 2^-52 of
/// the result); still within 1e-12 up to |r| = 0.7.
template <class V> [[gnu::always_inline]] inline V expSmall(V r) {
    using T = Traits<V>;
    V p = T::splat(1.0 / 479001600.0); // 1 / 12!
    p = p * r + T::splat(1.0 / 39916800.0);
    p = p * r + T::splat(1.0 / 3628800.0);
    p = p * r + T::splat(1.0 / 362880.0);
    p = p * r + T::splat(1.0 / 40320.0);
    p = p * r + T::splat(1.0 / 5040.0);
    p = p * r + T::splat(1.0 / 720.0);
    p = p * r + T::splat(1.0 / 120.0);
    p = p * r + T::splat(1.0 / 24.0);
    p = p * r + T::splat(1.0 / 6.0);
    p = p * r + T::splat(0.5);
    p = p * r + T::splat(1.0);
    return p * r + T::splat(1.0);
}

/// x held in lo ... hi; NaN stays NaN.
template <class V> [[gnu::always_inline]] inline V clampKeepingNaN(V x, double lo, double hi) {
    using T = Traits<V>;
    return T::select(x > T::splat(hi), T::splat(hi), T::select(x < T::splat(lo), T::splat(lo), x));
}

/// e^x: 0 where the result would be below the normal range, infinity above the largest double,
/// NaN for NaN.
template <class V> [[gnu::always_inline]] inline V exp(V x) {
    using T = Traits<V>;
    constexpr double log2e = 1.4426950408889634;
    // ln 2 split so that k * ln2High is exact for every whole k used here.
    constexpr double ln2High = 0.6931467056274414; // 0x3FE62E4200000000
    constexpr double ln2Low = 4.7493250390316726e-07;
    constexpr double lowest = -708.3964185322641; // ln 2^-1022
    constexpr double highest = 709.782712893384;  // ln of the largest double
    const V t = clampKeepingNaN(x * T::splat(log2e), -1022.0, 1023.0) + T::splat(roundingShifter);
    const V k = t - T::splat(roundingShifter);
    const V r = (x - k * T::splat(ln2High)) - k * T::splat(ln2Low);
    V y = expSmall(r) * powerOfTwo(t);
    y = T::select(x > T::splat(highest), T::splat(std::numeric_limits<double>::infinity()), y);
    return T::select(x < T::splat(lowest), T::splat(0.0), y);
}

/// 2^x: exact powers of two for whole x, 0 below 2^-1022, infinity from 2^1024 on, NaN for NaN.
template <class V> [[gnu::always_inline]] inline V exp2(V x) {
    using T = Traits<V>;
    constexpr double ln2 = 0.6931471805599453;
    const V t = clampKeepingNaN(x, -1022.0, 1023.0) + T::splat(roundingShifter);
    const V k = t - T::splat(roundingShifter);
    const V f = x - k; // exact; |f| <= 0.5 except near the ends of the range
    V y = expSmall(f * T::splat(ln2)) * powerOfTwo(t);
    y = T::select(x >= T::splat(1024.0), T::splat(std::numeric_limits<double>::infinity()), y);
    return T::select(x < T::splat(-1022.0), T::splat(0.0), y);
}

/// sin(pi r) and cos(pi r) for |r| <= 1/4: Taylor terms to r^15 and r^16, whose first omitted
/// terms lie below 2^-53 of the results.
template <class V> [[gnu::always_inline]] inline void sinCosPiSmall(V r, V& s, V& c) {
    using T = Traits<V>;
    const V r2 = r * r;
    // (-1)^i pi^(2i+1) / (2i+1)!
    V ps = T::splat(-2.1915353447830217e-05);
    ps = ps * r2 + T::splat(0.00046630280576761255);
    ps = ps * r2 + T::splat(-0.0073704309457143504);
    ps = ps * r2 + T::splat(0.08214588661112823);
    ps = ps * r2 + T::splat(-0.5992645293207921);
    ps = ps * r2 + T::splat(2.5501640398773455);
    ps = ps * r2 + T::splat(-5.16771278004997);
    ps = ps * r2 + T::splat(3.141592653589793);
    s = ps * r;
    // (-1)^i pi^(2i) / (2i)!
    V pc = T::splat(4.303069587032947e-06);
    pc = pc * r2 + T::splat(-0.0001046381049248457);
    pc = pc * r2 + T::splat(0.0019295743094039231);
    pc = pc * r2 + T::splat(-0.02580689139001406);
    pc = pc * r2 + T::splat(0.2353306303588932);
    pc = pc * r2 + T::splat(-1.3352627688545895);
    pc = pc * r2 + T::splat(4.0587121264167685);
    pc = pc * r2 + T::splat(-4.934802200544679);
    c = pc * r2 + T::splat(1.0);
}

/// Below this magnitude the quarter-cycle reduction is exact; beyond it (and for NaN and the
/// infinities) the exact library-based forms of VemoMath.h take over, lane by lane.
inline constexpr double reductionLimit = 0x1p50;

/// sin(pi x) and cos(pi x) of the reduced quadrant: x = q / 2 + r, |r| <= 1/4 (as detail::reducePi
/// splits it), both exact at multiples of one half.
template <class V> [[gnu::always_inline]] inline void sinCosPiReduced(V x, V& s, V& c) {
    using T = Traits<V>;
    using Bits = typename T::Bits;
    const V shifted = T::splat(2.0) * x + T::splat(roundingShifter);
    const V twice = shifted - T::splat(roundingShifter);
    const V r = x - T::splat(0.5) * twice;
    V sr, cr;
    sinCosPiSmall(r, sr, cr);
    const Bits q = T::bits(shifted);
    const auto odd = (q & 1) != 0;
    const auto half = (q & 2) != 0;
    V sine = T::select(odd, cr, sr);
    sine = T::select(half, -sine, sine);
    V cosine = T::select(odd, sr, cr);
    cosine = T::select(odd != half, -cosine, cosine);
    // sin(pi x) is odd and keeps the sign of x at its zeros; cos(pi x) is +0 at its zeros.
    const Bits signOfX = T::bits(x) & INT64_MIN;
    s = T::select(sine == T::splat(0.0), T::fromBits(signOfX), sine);
    c = T::select(cosine == T::splat(0.0), T::splat(0.0), cosine);
}

} // namespace fastmath

/// sin(pi x) of the render path (within a few units in the last place), exact at multiples of
/// one half.
inline double sinpiFast(double x) {
    if (!(std::fabs(x) < fastmath::reductionLimit)) return sinpi(x);
    double s, c;
    fastmath::sinCosPiReduced(x, s, c);
    return s;
}
/// cos(pi x) of the render path, exact at multiples of one half (+0 at odd halves).
inline double cospiFast(double x) {
    if (!(std::fabs(x) < fastmath::reductionLimit)) return cospi(x);
    double s, c;
    fastmath::sinCosPiReduced(x, s, c);
    return c;
}
inline void sincospiFast(double x, double& s, double& c) {
    if (!(std::fabs(x) < fastmath::reductionLimit)) {
        sincospi(x, s, c);
        return;
    }
    fastmath::sinCosPiReduced(x, s, c);
}
/// tan(pi x) of the render path: exact 0 at integers, infinite at odd halves.
inline double tanpiFast(double x) {
    double s, c;
    sincospiFast(x, s, c);
    if (c == 0.0) {
        if (!std::isfinite(s)) return s;
        return std::copysign(std::numeric_limits<double>::infinity(), s);
    }
    return s / c;
}
/// e^x and 2^x of the render path.
inline double expFast(double x) {
    return fastmath::exp(x);
}
inline double exp2Fast(double x) {
    return fastmath::exp2(x);
}

namespace fastmath {

/// finiteOrZero lane by lane on a vector: a NaN or infinite lane becomes +0, every other keeps
/// its bits.
template <class V> [[gnu::always_inline]] inline V finiteOrZeroLanes(V x) {
    using T = Traits<V>;
    const V magnitude = T::fromBits(T::bits(x) & INT64_MAX);
    return T::fromBits(T::bits(x) & (magnitude <= T::splat(DBL_MAX)));
}

/// The vector forms: every lane equals the scalar function of that lane.
template <class V> [[gnu::always_inline]] inline bool reducible(V x) {
    using T = Traits<V>;
    const V a = T::fromBits(T::bits(x) & INT64_MAX);
    return !T::any(~(a < T::splat(reductionLimit)));
}
/// Lane by lane through a scalar function; kept out of line, and vectors pass through memory,
/// so the scalar function is the one of the default target in every clone.
template <class F> [[gnu::noinline]] void lanewise(const double* x, double* y, int lanes, F f) {
    for (int i = 0; i < lanes; ++i) y[i] = f(x[i]);
}
template <class V, class F> [[gnu::always_inline]] inline V lanewise(V x, F f) {
    double in[sizeof(V) / sizeof(double)], out[sizeof(V) / sizeof(double)];
    std::memcpy(in, &x, sizeof x);
    lanewise(in, out, int(sizeof(V) / sizeof(double)), f);
    V y;
    std::memcpy(&y, out, sizeof y);
    return y;
}

template <class V>
concept Vector = std::is_same_v<V, double2> || std::is_same_v<V, double4>;

} // namespace fastmath

template <fastmath::Vector V> [[gnu::always_inline]] inline void sincospiFast(V x, V& s, V& c) {
    if (fastmath::reducible(x)) {
        fastmath::sinCosPiReduced(x, s, c);
        return;
    }
    s = fastmath::lanewise(x, [](double v) { return sinpiFast(v); });
    c = fastmath::lanewise(x, [](double v) { return cospiFast(v); });
}
template <fastmath::Vector V> [[gnu::always_inline]] inline V sinpiFast(V x) {
    V s, c;
    sincospiFast(x, s, c);
    return s;
}
template <fastmath::Vector V> [[gnu::always_inline]] inline V cospiFast(V x) {
    V s, c;
    sincospiFast(x, s, c);
    return c;
}
template <fastmath::Vector V> [[gnu::always_inline]] inline V tanpiFast(V x) {
    using T = fastmath::Traits<V>;
    V s, c;
    sincospiFast(x, s, c);
    const auto pole = c == T::splat(0.0);
    if (!T::any(pole)) return s / c;
    return fastmath::lanewise(x, [](double v) { return tanpiFast(v); });
}
template <fastmath::Vector V> [[gnu::always_inline]] inline V expFast(V x) {
    return fastmath::exp(x);
}
template <fastmath::Vector V> [[gnu::always_inline]] inline V exp2Fast(V x) {
    return fastmath::exp2(x);
}

} // namespace vemo
