#pragma once

#include <cmath>

namespace vemo {

/// The metering envelope follower: a fast attack, an optional hold, then a release. Its
/// coefficient 9^(-1 / (rate * t)) closes eight ninths of the distance to the input in t
/// seconds.
struct PeakFollower {
    static double coefficient(double rate, double seconds) {
        return std::pow(9.0, -1.0 / (rate * seconds));
    }
    /// One step without hold: attack while the input rises to the level, release below it.
    static double follow(double level, double x, double attack, double release) {
        return level > x ? x + release * (level - x) : x + attack * (level - x);
    }

    double attackTime = 0.0001; ///< seconds
    double releaseTime = 0.1;   ///< seconds
    double holdTime = 0.0;      ///< seconds
    double holdLength = 0.0;    ///< samples
    double attackCoefficient = 0.0;
    double releaseCoefficient = 0.0;
    double level = 0.0; ///< linear
    double holdCountdown = 0.0;

    /// Coefficients and hold length for a sample rate; the level falls to 0 (the hold
    /// countdown runs on).
    void prepare(double rate) {
        attackCoefficient = coefficient(rate, attackTime);
        releaseCoefficient = coefficient(rate, releaseTime);
        holdLength = rate * holdTime;
        level = 0.0;
    }

    void step(double x) {
        if (level - x > 0.0) {
            if (holdCountdown > 0.0) {
                holdCountdown -= 1.0;
                return;
            }
            level = x + releaseCoefficient * (level - x);
        } else {
            holdCountdown = holdLength;
            level = x + attackCoefficient * (level - x);
        }
    }
};

} // namespace vemo
