#pragma once

#include <numeric>

namespace vemo {

/// A ratio reduced to coprime terms for display: 6 and 4 show 3 over 2; a zero denominator
/// shows 1 over 0, and 0 over 0 (which the kernel never sends) 1 over 1.
struct ReducedRatio {
    int numerator = 1;
    int denominator = 1;

    static ReducedRatio of(int numerator, int denominator) {
        const int divisor = std::gcd(numerator, denominator);
        if (divisor == 0) return {1, 1};
        return {numerator / divisor, denominator / divisor};
    }

    bool operator==(const ReducedRatio&) const = default;
};

} // namespace vemo
