/*
 * Checks the DC blocker kernel. Its output is the input minus a one-pole low-pass of the input.
 * Its level record, pulled directly with no publish step, is the larger signed mean of the two
 * input channels over a window of a quarter of the sample rate. The tests check the window length
 * at two rates, the level readings, the decay of constant input, pass-band behaviour, the corner
 * frequency, and that the kernel passes audio through while off and keeps its last level.
 */
#include "core/kernels/audio/DCBlockerModuleKernel.h"
#include "tests/core/kernels/audio/AudioKernelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vemo {
namespace {

using P = DCBlockerModuleParameter;
using test::LaneRunner;
using test::setParameter;

double pulledLevel(DCBlockerModuleKernel& kernel) {
    return *static_cast<const double*>(kernel.pullMetadata(0));
}

TEST(DCBlockerTest, LevelIsTheLargerSignedMeanOfAQuarterSecondWindow) {
    DCBlockerModuleKernel blocker;
    LaneRunner runner(ModuleLaneType::audio, 1, 44100.0);
    runner.add(blocker);
    // 44100 / 4 = 11025 samples.
    EXPECT_EQ(blocker.windowLength(), 11025.0);
    runner.run(11024, {-0.2, 0.1});
    EXPECT_EQ(pulledLevel(blocker), 0.0) << "the first window is not complete yet";
    runner.run({-0.2, 0.1});
    // The completed window has means of -0.2 and 0.1, and the larger signed value is 0.1.
    EXPECT_NEAR(pulledLevel(blocker), 0.1, 1e-12);
    runner.run(11025, {-0.3, -0.4});
    // The means are -0.3 and -0.4, and the level is -0.3 even though -0.4 has the larger
    // magnitude.
    EXPECT_NEAR(pulledLevel(blocker), -0.3, 1e-12) << "compared as signed values";
}

TEST(DCBlockerTest, ConstantInputDecaysWithTheLowPassTimeConstant) {
    DCBlockerModuleKernel blocker;
    LaneRunner runner(ModuleLaneType::audio, 1, 44100.0);
    runner.add(blocker);
    // Default 10 Hz: time constant 1 / (2 pi 10) s, about 702 samples.
    const std::vector<StereoFrame> out = runner.run(11025, {0.5, 0.5});
    // 2 pi * 10 / 44100 is about 0.001425, so the first output is already slightly below 0.5, at
    // about 0.49929.
    EXPECT_NEAR(out[0].left, 0.5 * std::exp(-2.0 * M_PI * 10.0 / 44100.0), 1e-9);
    // 44100 / (2 pi * 10) = 701.9, so after about one time constant the output is near 0.5 / e,
    // about 0.184.
    EXPECT_NEAR(out[702].left, 0.5 * std::exp(-1.0), 0.005);
    // 3510 samples is five time constants. The bound of e^-4.9 leaves a small margin above e^-5.
    EXPECT_LT(std::fabs(out[3510].left), 0.5 * std::exp(-4.9));
    // The level reads the input's mean, 0.5, while the output has already decayed.
    EXPECT_NEAR(pulledLevel(blocker), 0.5, 1e-12);
}

TEST(DCBlockerTest, ASinePassesAndReadsNoDC) {
    DCBlockerModuleKernel blocker;
    LaneRunner runner(ModuleLaneType::audio, 1, 44100.0);
    runner.add(blocker);
    double peak = 0.0;
    for (int i = 0; i < 44100; ++i) {
        const double x = std::sin(2.0 * M_PI * 1000.0 * i / 44100.0);
        const StereoFrame f = runner.run({x, x});
        // Only the second half-second is used, which leaves out the start-up transient. A 1000 Hz
        // tone sits far above the 10 Hz corner and keeps unit peak.
        if (i > 22050) peak = std::fmax(peak, std::fabs(f.left));
    }
    EXPECT_NEAR(peak, 1.0, 1e-3);
    EXPECT_NEAR(pulledLevel(blocker), 0.0, 1e-3);
}

TEST(DCBlockerTest, WindowFollowsTheSampleRate) {
    DCBlockerModuleKernel blocker;
    LaneRunner runner(ModuleLaneType::audio, 1, 48000.0);
    runner.add(blocker);
    EXPECT_EQ(blocker.windowLength(), 12000.0);
}

TEST(DCBlockerTest, OffPassesTheSignalAndKeepsTheLastLevel) {
    DCBlockerModuleKernel blocker;
    LaneRunner runner(ModuleLaneType::audio, 1, 44100.0);
    runner.add(blocker);
    runner.run(11025, {0.25, 0.25});
    setParameter(blocker, P::on, 0.0);
    // 30000 samples is more than two windows, yet the level must stay at the 0.25 measured before
    // the kernel was switched off.
    for (const StereoFrame& f : runner.run(30000, {0.7, -0.1})) {
        ASSERT_EQ(f.left, 0.7);
        ASSERT_EQ(f.right, -0.1);
    }
    EXPECT_NEAR(pulledLevel(blocker), 0.25, 1e-12);
}

TEST(DCBlockerTest, FrequencySetsTheCorner) {
    // At the corner frequency the one-pole high-pass (x minus its low-pass) passes 1/sqrt(2).
    for (double corner : {2.0, 50.0, 200.0}) {
        DCBlockerModuleKernel blocker;
        LaneRunner runner(ModuleLaneType::audio, 1, 48000.0);
        runner.add(blocker);
        setParameter(blocker, P::frequency, corner);
        double peak = 0.0;
        // Four seconds at 48 kHz, with the peak taken from the last two, gives even the 2 Hz
        // corner four settled cycles.
        const int n = 48000 * 4;
        for (int i = 0; i < n; ++i) {
            const double x = std::sin(2.0 * M_PI * corner * i / 48000.0);
            const StereoFrame f = runner.run({x, x});
            if (i > n / 2) peak = std::fmax(peak, std::fabs(f.left));
        }
        // 1/sqrt(2) is about 0.7071, and the tolerance is 0.01.
        EXPECT_NEAR(peak, std::sqrt(0.5), 0.01) << corner << " Hz";
    }
}

} // namespace
} // namespace vemo
