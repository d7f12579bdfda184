#pragma once

#include <algorithm>
#include <cmath>

namespace vemo {

/// The phase an oscillator graph draws at x (0...1 across the plot) for a cycle starting at
/// `start`: start + x wrapped into [0, 1), never 1 (the shaping functions take a phase below
/// 1); a phase that is not a number reads as just below 1.
inline double oscillatorGraphPhase(double start, double x) {
    // The largest double below 1.
    constexpr double belowOne = 0.9999999999999999;
    const double a = start + x;
    const double p = a - std::floor(a);
    return std::isnan(p) ? belowOne : std::min(p, belowOne);
}

} // namespace vemo
