/*
 * Checks the noise gate kernel by holding steady levels through EffectLane and reading the applied
 * gain in dB from the kernel's metadata. In these tests an open gate reads 0 dB and a closed gate
 * reads the Reduction, which is -60 by default. The tests cover the threshold with its hysteresis,
 * the Hold time, Reduction 0 and -120, the default release time, and Off.
 */
#include "core/kernels/audio/NoiseGateModuleKernel.h"
#include "tests/core/kernels/audio/AudioEffectTesting.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vemo {
namespace {

using P = NoiseGateModuleParameter;
using test::EffectLane;
using test::setValue;

// The gain is read in dB from the pulled record: 0 when the gate is open, and the Reduction when
// it is closed.
double gain(NoiseGateModuleKernel& k) {
    return static_cast<const NoiseGateModuleData*>(k.pullMetadata(0))->gain;
}

/// A steady level (dB of amplitude) for `seconds`.
void hold(EffectLane& lane, double decibels, double seconds) {
    // The level is converted from dB to amplitude, so -20 dB becomes 0.1, and held for seconds *
    // rate samples.
    lane.settle(std::size_t(seconds * lane.runner.rate), std::pow(10.0, decibels / 20.0));
}

TEST(NoiseGateTest, OpensAboveTheThresholdAndClosesOnlyBelowTheHysteresis) {
    NoiseGateModuleKernel k;
    EffectLane lane(k);
    struct Step {
        double level; // dB
        bool open;    // afterwards
    };
    // Threshold -18 dB, Hysteresis -3 dB: opens above -18, closes below -21.
    const Step steps[] = {{-30, false},  {-19, false}, {-17, true},  {-20, true},
                          {-20.9, true}, {-22, false}, {-19, false}, {-10, true}};
    // Each step continues from the state the previous one left, which is what shows the
    // hysteresis: -19 after -30 stays closed, -20 and -20.9 after -17 stay open, and -19 after -22
    // stays closed.
    for (const Step& s : steps) {
        hold(lane, s.level, 0.5);
        // The 1e-6 tolerance shows the gain has fully reached its end value within each
        // half-second step.
        EXPECT_NEAR(gain(k), s.open ? 0.0 : -60.0, 1e-6) << s.level << " dB";
    }
}

TEST(NoiseGateTest, HoldKeepsTheGateOpenForHalfASecond) {
    NoiseGateModuleKernel k;
    EffectLane lane(k);
    setValue(k, P::hold, 0.5);
    hold(lane, -6.0, 0.2);
    // The detector falls below -21 dB about 3 ms after the input stops; then 0.5 s of hold.
    hold(lane, -200.0, 0.5);
    EXPECT_EQ(gain(k), 0.0);
    hold(lane, -200.0, 0.03);
    EXPECT_LT(gain(k), -30.0);
}

TEST(NoiseGateTest, ReductionZeroNeverTouchesTheSignal) {
    NoiseGateModuleKernel k;
    EffectLane lane(k);
    setValue(k, P::reduction, 0.0);
    for (int n = 0; n < 48000; ++n) {
        // The input switches every 4800 samples between 0.5 and 1e-4 amplitude (-80 dB), crossing
        // the threshold both ways. With Reduction 0 every sample must still come out exactly as it
        // went in.
        const double x = (n / 4800) % 2 ? 0.5 * std::sin(0.1 * n) : 1e-4 * std::sin(0.1 * n);
        ASSERT_EQ(lane.run(x, -x), (StereoFrame{x, -x})) << n;
    }
}

TEST(NoiseGateTest, FullyClosedAtMinus120DecibelsScalesByOneMillionth) {
    NoiseGateModuleKernel k;
    EffectLane lane(k);
    setValue(k, P::reduction, -120.0);
    // One second at -60 dB, below the -21 dB close point, closes the gate. -120 dB is a factor of
    // 1e-6, so 0.001 becomes 1e-9.
    hold(lane, -60.0, 1.0);
    const StereoFrame y = lane.run(0.001, -0.002);
    EXPECT_NEAR(y.left, 0.001e-6, 1e-18);
    EXPECT_NEAR(y.right, -0.002e-6, 1e-18);
}

TEST(NoiseGateTest, ANewGateReleasesInTenMilliseconds) {
    NoiseGateModuleKernel k;
    // The default release is 0.01 s stored in single precision and widened to double.
    EXPECT_EQ(k.release, 0.009999999776482582);
    EffectLane lane(k);
    // After 10 ms of silence, one release time, the gain has moved 1 - e^-1 of the way to -60,
    // about -37.9 dB.
    hold(lane, -200.0, 0.01);
    // Open after construction with an empty hold counter: silence starts the release at once.
    EXPECT_NEAR(gain(k), -60.0 * (1.0 - std::exp(-1.0)), 0.5);
}

TEST(NoiseGateTest, OffPassesTheSignalAndTheMeterKeepsItsLastGain) {
    NoiseGateModuleKernel k;
    EffectLane lane(k);
    hold(lane, -80.0, 0.5);
    const double closed = gain(k);
    setValue(k, P::on, 0.0);
    // Off passes even the -80 dB left channel unchanged and leaves the published gain at its
    // closed value.
    for (int n = 0; n < 1000; ++n) ASSERT_EQ(lane.run(1e-4, 0.5), (StereoFrame{1e-4, 0.5}));
    EXPECT_EQ(gain(k), closed);
}

} // namespace
} // namespace vemo
