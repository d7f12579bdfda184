/*
 * Checks the stereo correlation meter, whose reading is pulled as a plain double straight after
 * running, with no publish step. The reading covers windows of floor(rate / 40) samples and stays
 * at 0 until the first window is complete. The tests check +1 for in-phase channels, -1 for
 * inverted ones, 0 for quadrature, silence, constants and uncorrelated noise. They also check that
 * non-finite input is flushed out and that the reading freezes while the kernel is off.
 */
#include "core/kernels/audio/CorrelationModuleKernel.h"
#include "tests/core/kernels/audio/AudioKernelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace vemo {
namespace {

using P = CorrelationModuleParameter;
using test::LaneRunner;
using test::setParameter;

// Reads the meter value behind `pullMetadata(0)`.
double reading(CorrelationModuleKernel& kernel) {
    return *static_cast<const double*>(kernel.pullMetadata(0));
}

/// One second of a 441 Hz sine on the left and `rightGain` times it on the right.
double correlationOfSine(double rightGain, double rightPhase = 0.0) {
    CorrelationModuleKernel kernel;
    LaneRunner runner(ModuleLaneType::audio, 1, 44100.0);
    runner.add(kernel);
    for (int i = 0; i < 44100; ++i) {
        // 441 Hz at 44100 Hz is exactly 100 samples per cycle, so one second holds 441 whole
        // cycles.
        const double t = 2.0 * M_PI * 441.0 * i / 44100.0;
        runner.run({0.5 * std::sin(t), rightGain * 0.5 * std::sin(t + rightPhase)});
    }
    return reading(kernel);
}

TEST(CorrelationTest, ReadsPlusOneForIdenticalAndMinusOneForInvertedChannels) {
    EXPECT_NEAR(correlationOfSine(1.0), 1.0, 1e-3);
    EXPECT_NEAR(correlationOfSine(0.3), 1.0, 1e-3) << "level does not matter";
    EXPECT_NEAR(correlationOfSine(-1.0), -1.0, 1e-3);
    // A quarter-cycle offset makes the right channel a cosine, which over whole cycles averages to
    // zero correlation. The tolerance here is a looser 0.05.
    EXPECT_NEAR(correlationOfSine(1.0, M_PI / 2), 0.0, 0.05) << "quadrature";
    // A silent right channel must read exactly 0, not a value near it.
    EXPECT_EQ(correlationOfSine(0.0), 0.0) << "a silent channel has no variance";
}

TEST(CorrelationTest, WindowIsFloorOfTheRateOverForty) {
    // 44100 / 40 = 1102.5, which floors to 1102, and 48000 / 40 = 1200.
    for (const auto& [rate, window] : {std::pair{44100.0, 1102}, std::pair{48000.0, 1200}}) {
        CorrelationModuleKernel kernel;
        LaneRunner runner(ModuleLaneType::audio, 1, rate);
        runner.add(kernel);
        EXPECT_EQ(kernel.windowLength(), window);
        // After window - 1 identical constant frames the window is not yet complete. The single
        // -0.5 frame that completes it adds matching variance to both channels, so the reading
        // becomes positive.
        for (int i = 0; i < window - 1; ++i) runner.run({0.5, 0.5});
        EXPECT_EQ(reading(kernel), 0.0) << rate << ": the first window is not complete yet";
        runner.run({-0.5, -0.5});
        EXPECT_GT(reading(kernel), 0.0) << rate;
    }
}

TEST(CorrelationTest, SilenceAndConstantsReadZero) {
    // A tiny opposite-signed pair and a constant 0.5 both have to read exactly 0.
    for (const StereoFrame input : {StereoFrame{0.00005, -0.00005}, StereoFrame{0.5, 0.5}}) {
        CorrelationModuleKernel kernel;
        LaneRunner runner(ModuleLaneType::audio, 1, 44100.0);
        runner.add(kernel);
        runner.run(44100, input);
        EXPECT_EQ(reading(kernel), 0.0) << input.left;
    }
}

TEST(CorrelationTest, UncorrelatedNoiseStaysNearZero) {
    CorrelationModuleKernel kernel;
    LaneRunner runner(ModuleLaneType::audio, 1, 44100.0);
    runner.add(kernel);
    // The fixed seed 7 makes the noise, and so the reading, the same on every run.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    for (int i = 0; i < 44100; ++i) runner.run({uniform(random), uniform(random)});
    EXPECT_NEAR(reading(kernel), 0.0, 0.1);
}

TEST(CorrelationTest, ANonFiniteSampleDoesNotPoisonTheReading) {
    CorrelationModuleKernel kernel;
    LaneRunner runner(ModuleLaneType::audio, 1, 44100.0);
    runner.add(kernel);
    // One frame with NaN and 1e300. One second of identical sines afterwards must bring the
    // reading back to 1 within 1e-3.
    runner.run({NAN, 1e300});
    for (int i = 0; i < 44100; ++i) {
        const double x = std::sin(0.1 * i);
        runner.run({x, x});
    }
    EXPECT_NEAR(reading(kernel), 1.0, 1e-3);
}

TEST(CorrelationTest, OffFreezesTheReading) {
    CorrelationModuleKernel kernel;
    LaneRunner runner(ModuleLaneType::audio, 1, 44100.0);
    runner.add(kernel);
    for (int i = 0; i < 4410; ++i) runner.run({std::sin(0.1 * i), std::sin(0.1 * i)});
    const double before = reading(kernel);
    setParameter(kernel, P::on, 0.0);
    // The right channel is inverted while the kernel is off, yet the reading must stay exactly
    // where it was.
    for (int i = 0; i < 4410; ++i) runner.run({std::sin(0.1 * i), -std::sin(0.1 * i)});
    EXPECT_EQ(reading(kernel), before);
}

} // namespace
} // namespace vemo
