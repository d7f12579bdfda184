/*
 * Checks the meter kernel, which follows each channel's peak and reports levels in decibels
 * through publishMetadata and pullMetadata. The fixture owns one kernel on a one-voice 44.1 kHz
 * audio lane, and publishAndPull publishes and then reads, in the same order as the engine and
 * editor. The tests cover the -96 dB floor before and after the first publish, steady full- and
 * half-scale readings, and the one-second hold and fall of the per-channel max. They also cover
 * the global max that holds until a Reset write, Off freezing the readings, non-finite samples,
 * and metering the sum of an instrument lane's voices.
 */
#include "core/kernels/audio/MeterModuleKernel.h"
#include "tests/core/kernels/audio/AudioKernelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vemo {
namespace {

using P = MeterModuleParameter;
using test::LaneRunner;
using test::setParameter;

// This is the reading for a steady amplitude of 0.5.
const double halfDecibels = 20.0 * std::log10(0.5); // -6.0206

class MeterTest : public ::testing::Test {
protected:
    // meter is declared before runner, so it is constructed first and already exists when the
    // constructor body adds it to the runner.
    MeterTest() : runner(ModuleLaneType::audio, 1, 44100.0) { runner.add(meter); }

    /// Publishes as the engine does and returns what the editor pulls.
    MeterModuleData publishAndPull() {
        meter.publishMetadata();
        // The returned record is copied, so later runs and publishes do not change a value a test
        // already holds.
        return *static_cast<const MeterModuleData*>(meter.pullMetadata(0));
    }

    MeterModuleKernel meter;
    LaneRunner runner;
};

void expectAll(const MeterModuleData& d, double decibels, double tolerance) {
    EXPECT_NEAR(d.leftPeak, decibels, tolerance);
    EXPECT_NEAR(d.rightPeak, decibels, tolerance);
    EXPECT_NEAR(d.leftMaxPeak, decibels, tolerance);
    EXPECT_NEAR(d.rightMaxPeak, decibels, tolerance);
    EXPECT_NEAR(d.globalMaxPeak, decibels, tolerance);
}

TEST_F(MeterTest, SilenceReadsTheFloorEvenBeforeTheFirstPublish) {
    // Even before any publish, the pulled record already holds exactly -96 dB in all five fields,
    // because the tolerance here is 0.
    expectAll(*static_cast<const MeterModuleData*>(meter.pullMetadata(0)), -96.0, 0.0);
    runner.run(1000);
    expectAll(publishAndPull(), -96.0, 0.0);
}

TEST_F(MeterTest, FullScaleReadsZeroDecibelsOnEveryField) {
    // 368 samples are enough for the followers to reach the input within 1e-9 dB. A left input of
    // -1 reads 0 dB just like +1, so the meter follows magnitude.
    runner.run(368, {1.0, -1.0});
    expectAll(publishAndPull(), 0.0, 1e-9);
}

TEST_F(MeterTest, SustainedHalfScaleReadsMinusSixDecibels) {
    runner.run(368, {0.5, 0.5});
    expectAll(publishAndPull(), halfDecibels, 1e-9);
}

TEST_F(MeterTest, AOneSampleImpulseHoldsTheGlobalMaxUntilReset) {
    // A single 0.5 sample is followed by 367 silent ones, which gives 368 samples in all, the same
    // count the steady tests use.
    runner.run({0.5, 0.0});
    runner.run(367);
    MeterModuleData d = publishAndPull();
    // The global max takes the raw sample level at once, while the follower's attack moves only
    // part of the way.
    EXPECT_NEAR(d.globalMaxPeak, halfDecibels, 1e-9);
    // The attack closes only part of the way in one sample.
    EXPECT_LT(d.leftPeak, -14.0);
    EXPECT_LT(d.leftMaxPeak, -14.0);
    EXPECT_EQ(d.rightPeak, -96.0);

    const double heldMax = d.leftMaxPeak;
    // 368 + 43700 = 44068 samples after the impulse, just under one second, the held left max must
    // not have moved.
    runner.run(44100 - 400);
    d = publishAndPull();
    EXPECT_EQ(d.leftMaxPeak, heldMax) << "held for one second";
    EXPECT_LT(d.leftPeak, -50.0) << "the fast follower fell meanwhile";
    // This run goes 0.2 s past the one-second hold. Falling by 8/9 leaves 1/9 of the amplitude, 20
    // * log10(1/9), about -19.1 dB, so the test expects at least 18 dB of fall.
    runner.run(400 + 44100 / 5);
    EXPECT_LT(publishAndPull().leftMaxPeak, heldMax - 18.0) << "then falls by 8/9 in 0.2 s";

    runner.run(44100 * 5);
    EXPECT_NEAR(publishAndPull().globalMaxPeak, halfDecibels, 1e-9) << "until a reset";
    // The Reset write takes effect on the next processed sample and sets the global max back to
    // the floor.
    setParameter(meter, P::reset, 1.0);
    runner.run();
    EXPECT_EQ(publishAndPull().globalMaxPeak, -96.0);
}

TEST_F(MeterTest, EveryResetWriteFiresAgainAndTheNextSampleRaisesTheMaxAgain) {
    // Reset is written as 1.0 on every tap without going back to 0 between taps, so each write
    // counts as a new reset rather than only a change of value.
    for (int tap = 0; tap < 3; ++tap) {
        runner.run({0.25, 0.25});
        setParameter(meter, P::reset, 1.0);
        runner.run();
        EXPECT_EQ(publishAndPull().globalMaxPeak, -96.0) << "tap " << tap;
    }
    // A single sample right after the last reset is enough to raise the global max to -6.02 dB
    // again.
    runner.run({0.5, 0.0});
    EXPECT_NEAR(publishAndPull().globalMaxPeak, halfDecibels, 1e-9);
}

TEST_F(MeterTest, AResetReleasedBeforeThePublishStillFires) {
    runner.run({0.5, 0.5});
    setParameter(meter, P::reset, 1.0);
    runner.run();
    // Reset goes back to 0 before any publish, yet the reset seen in the earlier sample still
    // clears the global max.
    setParameter(meter, P::reset, 0.0);
    runner.run();
    EXPECT_EQ(publishAndPull().globalMaxPeak, -96.0);
}

TEST_F(MeterTest, OffFreezesTheLevels) {
    runner.run(368, {0.5, 0.5});
    const MeterModuleData before = publishAndPull();
    setParameter(meter, P::on, 0.0);
    // With On at 0, 10000 full-scale samples leave both the follower and the global max exactly
    // where they were.
    runner.run(10000, {1.0, 1.0});
    const MeterModuleData after = publishAndPull();
    EXPECT_EQ(after.leftPeak, before.leftPeak);
    EXPECT_EQ(after.globalMaxPeak, before.globalMaxPeak);
}

TEST_F(MeterTest, ANonFiniteSampleDoesNotStickInTheFollowers) {
    runner.run({NAN, INFINITY});
    // After one NaN and infinity frame, 368 half-scale samples read exactly as if the bad frame
    // had never come.
    runner.run(368, {0.5, 0.5});
    expectAll(publishAndPull(), halfDecibels, 1e-9);
}

TEST(MeterVoicesTest, TheSumOfTheVoicesIsMetered) {
    test::VoiceSourceKernel source;
    source.audio = true;
    source.left = {0.5, -0.5};
    source.right = {0.25, 0.25};
    MeterModuleKernel meter;
    // The left voices, 0.5 and -0.5, sum to 0 and read the floor, while the right voices, 0.25 and
    // 0.25, sum to 0.5 and read -6.02 dB.
    LaneRunner runner(ModuleLaneType::instrument, 2, 48000.0);
    runner.add(source).add(meter);
    runner.run(400);
    meter.publishMetadata();
    const auto* d = static_cast<const MeterModuleData*>(meter.pullMetadata(0));
    EXPECT_EQ(d->leftPeak, -96.0);
    EXPECT_NEAR(d->rightPeak, halfDecibels, 1e-9);
}

} // namespace
} // namespace vemo
