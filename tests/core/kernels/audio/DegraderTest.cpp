/*
 * Checks the degrader kernel, which quantises samples and holds them between captures of a sample
 * clock. `captures` records the indices at which the output changes for an input that differs at
 * every sample, which is how the clock spacing is measured. The other tests cover rounding at 1
 * bit, exact 12-bit rounding at full clock, fractional clock rates, mix 0, the published record,
 * and held state across an off period.
 */
#include "core/kernels/audio/DegraderModuleKernel.h"
#include "tests/core/kernels/audio/AudioKernelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vemo {
namespace {

using P = DegraderModuleParameter;
using test::LaneRunner;
using test::setParameter;

DegraderModuleData pulled(DegraderModuleKernel& degrader) {
    return *static_cast<const DegraderModuleData*>(degrader.pullMetadata(0));
}

TEST(DegraderTest, OneBitRoundsToWholeUnitsWithHalvesGoingUp) {
    // With 1 bit there is 2^1 - 1 = 1 step, and the rounding is floor(x + 0.5). So 0.4 gives 0,
    // 0.6 gives 1, -0.6 gives floor(-0.1) = -1, 0.5 gives 1, and -0.5 gives floor(0) = 0.
    const double cases[][2] = {{0.4, 0.0}, {0.6, 1.0}, {-0.6, -1.0}, {0.5, 1.0}, {-0.5, 0.0}};
    for (const auto& c : cases) {
        DegraderModuleKernel degrader;
        LaneRunner runner(ModuleLaneType::audio, 1, 48000.0);
        runner.add(degrader);
        setParameter(degrader, P::bits, 1.0);
        const StereoFrame f = runner.run({c[0], c[0]});
        EXPECT_EQ(f.left, c[1]) << "x " << c[0];
        EXPECT_EQ(f.right, c[1]) << "x " << c[0];
    }
}

/// Samples at which the output changed, for an input that differs at every sample.
std::vector<int> captures(double clock, double rate, int samples) {
    DegraderModuleKernel degrader;
    LaneRunner runner(ModuleLaneType::audio, 1, rate);
    runner.add(degrader);
    setParameter(degrader, P::clock, clock);
    std::vector<int> at;
    // Starting from NaN makes the first comparison fail, so sample 0 always counts as a capture.
    double last = NAN;
    for (int i = 0; i < samples; ++i) {
        // On the 12-bit grid, so rounding leaves each value as it is.
        const double x = ((i % 4000) + 1) / 4095.0;
        const double y = runner.run({x, x}).left;
        // Mix 1 still computes x + (held - x), which wobbles in the last bits.
        if (!(std::fabs(y - last) < 1e-9)) at.push_back(i);
        last = y;
    }
    return at;
}

TEST(DegraderTest, LowestClockCapturesOnceEvery1024SamplesAt48kHz) {
    // 48000 / 46.875 = 1024 samples per capture. 20481 samples hold the captures at 0, 1024, ...,
    // 20480, which is 21 in total.
    const std::vector<int> at = captures(46.875, 48000.0, 1024 * 20 + 1);
    ASSERT_EQ(at.size(), 21u);
    for (std::size_t i = 0; i < at.size(); ++i) EXPECT_EQ(at[i], static_cast<int>(1024 * i)) << i;
}

TEST(DegraderTest, FullClockCapturesEverySampleOnTheTwelveBitGrid) {
    DegraderModuleKernel degrader;
    LaneRunner runner(ModuleLaneType::audio, 1, 48000.0);
    runner.add(degrader);
    for (int i = 0; i < 1000; ++i) {
        const double x = std::sin(0.01 * i);
        const double y = runner.run({x, x}).left;
        // The default 12 bits give 4095 steps, and the default clock captures every sample, so
        // each output is x rounded to the nearest 1/4095.
        ASSERT_NEAR(y, std::floor(x * 4095.0 + 0.5) / 4095.0, 1e-15) << i;
    }
}

TEST(DegraderTest, FractionalClockKeepsItsAverageRate) {
    // 1000 Hz at 44100 Hz: one capture every 44.1 samples, the remainder carried over.
    const std::vector<int> at = captures(1000.0, 44100.0, 44100);
    EXPECT_NEAR(static_cast<double>(at.size()), 1000.0, 1.0);
    for (std::size_t i = 1; i < at.size(); ++i) {
        const int gap = at[i] - at[i - 1];
        ASSERT_TRUE(gap == 44 || gap == 45) << "gap " << gap << " at " << i;
    }
}

TEST(DegraderTest, MixZeroPassesTheInput) {
    DegraderModuleKernel degrader;
    LaneRunner runner(ModuleLaneType::audio, 1, 48000.0);
    runner.add(degrader);
    setParameter(degrader, P::mix, 0.0);
    setParameter(degrader, P::bits, 1.0);
    // At mix 0 even a 1-bit setting leaves the frame exactly as it went in.
    EXPECT_EQ(runner.run({0.3, -0.7}), (StereoFrame{0.3, -0.7}));
}

TEST(DegraderTest, RecordHoldsTheStepCountOfTheCurrentVoice) {
    DegraderModuleKernel degrader;
    LaneRunner runner(ModuleLaneType::audio, 1, 48000.0);
    runner.add(degrader);
    // Pulled before any run, the record holds the defaults: a clock step of 1, 4095 steps and a
    // mix of 1.
    const DegraderModuleData initial = pulled(degrader);
    EXPECT_EQ(initial.clockStep, 1.0);
    EXPECT_EQ(initial.depthInBits, 4095.0);
    EXPECT_EQ(initial.mix, 1.0);

    setParameter(degrader, P::clock, 46.875);
    setParameter(degrader, P::bits, 1.0);
    setParameter(degrader, P::mix, 0.25);
    runner.run();
    degrader.publishMetadata();
    const DegraderModuleData d = pulled(degrader);
    // 46.875 / 48000 = 1/1024 of a capture per sample.
    EXPECT_NEAR(d.clockStep, 1.0 / 1024.0, 1e-15);
    EXPECT_EQ(d.depthInBits, 1.0) << "2^1 - 1 steps, not the bit count";
    EXPECT_NEAR(d.mix, 0.25, 1e-12);
}

TEST(DegraderTest, OffHoldsPhasesAndSamples) {
    DegraderModuleKernel degrader;
    LaneRunner runner(ModuleLaneType::audio, 1, 48000.0);
    runner.add(degrader);
    setParameter(degrader, P::clock, 46.875);
    // The clock of 46.875 captures 0.5 on this first sample, and the next capture is 1024 samples
    // away.
    runner.run({0.5, 0.5});
    setParameter(degrader, P::on, 0.0);
    EXPECT_EQ(runner.run({0.1, 0.2}), (StereoFrame{0.1, 0.2}));
    setParameter(degrader, P::on, 1.0);
    // The frame run while the kernel was off did not advance the clock. The output is still the
    // 12-bit rounding of 0.5, 2048/4095, which is about 0.50012.
    EXPECT_NEAR(runner.run({0.1, 0.2}).left, 0.5, 1e-3) << "still holding the first capture";
}

} // namespace
} // namespace vemo
