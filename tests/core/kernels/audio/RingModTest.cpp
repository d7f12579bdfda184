/*
 * Checks the ring modulator kernel one sample at a time through an EffectLane at 48 kHz, comparing
 * its left output with a sine carrier rebuilt here from the sample index. The character parameter
 * is checked at both ends: 0 gives the plain product of input and carrier, and 1 gives a carrier
 * that is gated at 0.3 and limited to 0.1 for an input of 0.1. Other tests bound the output by the
 * input's magnitude and check that switching off passes both channels and freezes the carrier
 * phase.
 */
#include "core/kernels/audio/RingModModuleKernel.h"
#include "tests/core/kernels/audio/AudioEffectTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace vemo {
namespace {

using P = RingModModuleParameter;
using test::EffectLane;
using test::setValue;

constexpr double rate = 48000.0;

/// The carrier at sample n for a frequency that divides the sample rate.
double carrier(double frequency, int n) {
    // sinpi(x) is sin(pi x), so this is sin(2 pi f n / rate); at 100 Hz one period is 480 samples,
    // and the 4800-sample loops cover ten whole periods.
    return sinpi(2.0 * frequency * n / rate);
}

TEST(RingModTest, CharacterZeroMultipliesInputAndCarrier) {
    RingModModuleKernel k;
    EffectLane lane(k, rate);
    setValue(k, P::frequency, 100.0);
    setValue(k, P::character, 0.0);
    for (int n = 0; n < 4800; ++n) {
        const double c = carrier(100.0, n);
        const StereoFrame y = lane.run(0.5, 0.0);
        EXPECT_EQ(y.right, 0.0) << "silence stays silent";
        // Away from the peaks the output must equal 0.5 c to 1e-9; above |c| = 0.75 it is only
        // bracketed between 0.45 and 0.5 of |c|.
        if (std::fabs(c) <= 0.75) {
            ASSERT_NEAR(y.left, 0.5 * c, 1e-9) << n;
        } else { // near the carrier peaks the knee's linear part flattens it a little
            ASSERT_LE(std::fabs(y.left), 0.5 * std::fabs(c) + 1e-12) << n;
            ASSERT_GE(std::fabs(y.left), 0.45 * std::fabs(c)) << n;
        }
    }
}

TEST(RingModTest, CharacterOneGatesTheCarrierWithTheDiodeThreshold) {
    RingModModuleKernel k;
    EffectLane lane(k, rate);
    setValue(k, P::frequency, 100.0);
    setValue(k, P::character, 1.0);
    for (int n = 0; n < 4800; ++n) {
        const double c = carrier(100.0, n);
        // 0 up to |c| = 0.3, linear to 0.4, then +-0.1 with the carrier's sign.
        const double expected = std::copysign(std::clamp(std::fabs(c) - 0.3, 0.0, 0.1), c);
        // Worked through the formula above: c = 0.35 gives 0.35 - 0.3 = 0.05, and c = -0.9 gives a
        // clamp to 0.1, so -0.1.
        ASSERT_NEAR(lane.run(0.1).left, expected, 1e-9) << "n = " << n << ", c = " << c;
    }
}

TEST(RingModTest, TheOutputNeverExceedsTheInput) {
    for (double character : {0.0, 0.3, 0.7, 1.0}) {
        RingModModuleKernel k;
        EffectLane lane(k, rate);
        setValue(k, P::character, character);
        setValue(k, P::frequency, 431.0);
        for (int n = 0; n < 10000; ++n) {
            // The input swings to 1.5, past unity, so the bound is also checked for loud inputs;
            // the 1e-12 allows for rounding.
            const double x = 1.5 * std::sin(0.0123 * n);
            ASSERT_LE(std::fabs(lane.run(x).left), std::fabs(x) + 1e-12) << character << " " << n;
        }
    }
}

TEST(RingModTest, OffPassesTheSignalAndStopsTheCarrier) {
    RingModModuleKernel k;
    EffectLane lane(k, rate);
    lane.settle(100, 0.3);
    // The phase is captured after the settle call has moved it and is compared exactly afterwards,
    // so any advance while off fails.
    const double phase = k.carrierPhase;
    setValue(k, P::on, 0.0);
    // Both channels must come back bit for bit, including the right channel's -0.2.
    for (int n = 0; n < 1000; ++n) ASSERT_EQ(lane.run(0.3, -0.2), (StereoFrame{0.3, -0.2}));
    EXPECT_EQ(k.carrierPhase, phase);
}

} // namespace
} // namespace vemo
