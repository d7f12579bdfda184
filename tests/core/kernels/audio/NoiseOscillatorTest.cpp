/*
 * Checks the noise oscillator kernel's four types. Judging from the test names, type 0 is pink, 1
 * warm, 2 white and 3 tuned. The fixture pins the noise seed before each test and unpins it
 * afterwards, so every kernel built during a test starts from the same state. The noise helper
 * builds a fresh kernel on an idle one-voice Instrument lane at Level 1 and records one channel
 * while checking that the two match. The tests cover white noise's single-precision grid,
 * repeatability across kernels, the seed's effect on warm noise, warm noise's range and mean, pink
 * noise's tilt toward lows, tuned noise's clock rate and recovery from a NaN pitch, and Level and
 * Off on an audio lane.
 */
#include "core/kernels/audio/NoiseOscillatorModuleKernel.h"
#include "tests/core/kernels/audio/AudioKernelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vemo {
namespace {

using P = NoiseOscillatorModuleParameter;
using test::LaneRunner;
using test::setParameter;

class NoiseOscillatorTest : public ::testing::Test {
protected:
    void SetUp() override { NoiseOscillatorModuleKernel::setSeedForTesting(1234u); }
    // std::nullopt removes the pinned seed, so it cannot carry over into tests outside this
    // fixture.
    void TearDown() override { NoiseOscillatorModuleKernel::setSeedForTesting(std::nullopt); }

    /// n noise values of a fresh kernel of the given type at Level 1 on an idle Instrument lane.
    static std::vector<double> noise(int type, std::size_t n, double rate = 44100.0) {
        NoiseOscillatorModuleKernel osc;
        LaneRunner runner(ModuleLaneType::instrument, 1, rate);
        runner.add(osc);
        setParameter(osc, P::type, type);
        setParameter(osc, P::level, 1.0);
        std::vector<double> values;
        for (const StereoFrame& f : runner.run(n)) {
            EXPECT_EQ(f.left, f.right);
            values.push_back(f.left);
        }
        return values;
    }
};

TEST_F(NoiseOscillatorTest, WhiteValuesAreSinglePrecisionMultiplesOfTwoToTheMinus31) {
    for (double x : noise(2, 10000)) {
        // Each value survives a round trip through float, and multiplied by 2^31 it gives a whole
        // number, so every value is k / 2^31 with magnitude at most 1.
        ASSERT_EQ(static_cast<double>(static_cast<float>(x)), x);
        const double scaled = x * 2147483648.0;
        ASSERT_EQ(scaled, std::floor(scaled)) << x;
        ASSERT_LE(std::fabs(x), 1.0);
    }
}

TEST_F(NoiseOscillatorTest, EveryKernelPlaysTheSameSequencesFromConstruction) {
    // For each of the first three types, two kernels built one after the other produce the same
    // 500 values.
    for (int type : {0, 1, 2}) EXPECT_EQ(noise(type, 500), noise(type, 500)) << type;
    NoiseOscillatorModuleKernel::setSeedForTesting(99u);
    // Under seed 99, two fresh kernels still agree on white noise.
    EXPECT_EQ(noise(2, 500), noise(2, 500)) << "white noise does not depend on the seed";
}

TEST_F(NoiseOscillatorTest, TheSeedOnlyChangesTheWarmRegister) {
    const std::vector<double> first = noise(1, 200);
    NoiseOscillatorModuleKernel::setSeedForTesting(4321u);
    // Only the pinned seed differs between the two runs, and warm noise comes out different.
    EXPECT_NE(noise(1, 200), first);
}

TEST_F(NoiseOscillatorTest, WarmNoiseSettlesInsideFullScale) {
    const std::vector<double> values = noise(1, 20000);
    double sum = 0.0;
    // The first 8 samples are left out of the range check as settling. The mean is still divided
    // by the full count of 20000.
    for (std::size_t i = 8; i < values.size(); ++i) {
        ASSERT_GE(values[i], -1.0) << i;
        ASSERT_LT(values[i], 1.0) << i;
        sum += values[i];
    }
    EXPECT_NEAR(sum / static_cast<double>(values.size()), 0.0, 0.05);
}

TEST_F(NoiseOscillatorTest, PinkNoiseHasMoreLowThanHighEnergy) {
    // This draws 65536 samples of pink noise.
    const std::vector<double> values = noise(0, 1 << 16);
    // Energy of the first difference (mostly highs) against the energy of the signal.
    double energy = 0.0, differenceEnergy = 0.0;
    for (std::size_t i = 1; i < values.size(); ++i) {
        energy += values[i] * values[i];
        const double d = values[i] - values[i - 1];
        differenceEnergy += d * d;
    }
    // For independent samples, the difference energy averages twice the signal energy. Pink
    // noise's correlated samples make it smaller.
    EXPECT_LT(differenceEnergy, energy) << "white noise would give twice the energy";
}

TEST_F(NoiseOscillatorTest, TunedNoiseChangesEightTimesPerPeriod) {
    NoiseOscillatorModuleKernel osc;
    LaneRunner runner(ModuleLaneType::instrument, 1, 44100.0);
    runner.add(osc);
    setParameter(osc, P::type, 3);
    setParameter(osc, P::level, 1.0);
    // Note 69 clocks the tuned noise at 8 * 440 Hz, and its first sample after reset already holds
    // a fresh nonzero value.
    double previous = runner.run({}, {test::noteOn(69)}).left;
    EXPECT_NE(previous, 0.0) << "the first sample after reset takes a new value";
    int changes = 0;
    // A change is counted whenever a sample differs from the one before it, over samples 1 to
    // 44099.
    for (int i = 1; i < 44100; ++i) {
        const double y = runner.run().left;
        if (y != previous) ++changes;
        previous = y;
    }
    // 8 x 440 = 3520 changes a second: one every 12.5 samples.
    EXPECT_NEAR(changes, 3520, 3);
}

TEST_F(NoiseOscillatorTest, TunedNoiseSurvivesANonFinitePitch) {
    test::VoiceSourceKernel source;
    source.pitch = true;
    // Ten samples at a NaN pitch must not leave the tuned noise's clock stuck or non-finite.
    source.pitches.fill(NAN);
    NoiseOscillatorModuleKernel osc;
    LaneRunner runner(ModuleLaneType::instrument, 1, 44100.0);
    runner.add(source).add(osc);
    setParameter(osc, P::type, 3);
    runner.run(10);
    source.pitches.fill(440.0);
    int changes = 0;
    double previous = runner.run().left;
    // 4410 samples are 0.1 s, so a 440 Hz clock should give about a tenth of 3520, which is 352
    // changes.
    for (int i = 0; i < 4410; ++i) {
        const double y = runner.run().left;
        ASSERT_TRUE(std::isfinite(y));
        if (y != previous) ++changes;
        previous = y;
    }
    EXPECT_NEAR(changes, 352, 3) << "the clock came back";
}

TEST_F(NoiseOscillatorTest, LevelScalesEachVoiceAndOffPausesTheGenerators) {
    NoiseOscillatorModuleKernel osc;
    LaneRunner runner(ModuleLaneType::audio, 1, 44100.0);
    runner.add(osc);
    setParameter(osc, P::type, 2);
    setParameter(osc, P::level, 0.5);
    // A fresh kernel under the same pinned seed supplies the expected draws, because this kernel
    // starts from the same state.
    const std::vector<double> reference = noise(2, 3);
    // On the audio lane the noise at Level 0.5 is added to the input: 0.25 + 0.5 * r0.
    EXPECT_EQ(runner.run({0.25, 0.25}).left, 0.25 + 0.5 * reference[0]);
    setParameter(osc, P::on, 0.0);
    EXPECT_EQ(runner.run({0.25, -0.25}), (StereoFrame{0.25, -0.25}));
    setParameter(osc, P::on, 1.0);
    // The Off sample passed the input without drawing, so the next draw is the second value, not
    // the third.
    EXPECT_EQ(runner.run().left, 0.5 * reference[1]) << "the generator paused";
}

} // namespace
} // namespace vemo
