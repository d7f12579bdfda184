/*
 * Checks the oscilloscope kernel, which queues display points that pullMetadata hands out one at a
 * time as doubles, returning null once the queue is empty. drain pops every queued point in order.
 * The tests cover when the first point arrives, 80 points a second, following the larger signed
 * channel rectified, a full ring keeping its newest 320 points, and Off adding no points.
 */
#include "core/kernels/audio/OscilloscopeModuleKernel.h"
#include "tests/core/kernels/audio/AudioKernelTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace vemo {
namespace {

using P = OscilloscopeModuleParameter;
using test::LaneRunner;
using test::setParameter;

std::vector<double> drain(OscilloscopeModuleKernel& kernel) {
    std::vector<double> points;
    while (const void* p = kernel.pullMetadata(0)) points.push_back(*static_cast<const double*>(p));
    return points;
}

TEST(OscilloscopeTest, FirstPointArrivesOnThe553rdSampleAt44100Hz) {
    OscilloscopeModuleKernel kernel;
    LaneRunner runner(ModuleLaneType::audio, 1, 44100.0);
    runner.add(kernel);
    // After 552 samples no point has been queued, and the 553rd sample produces exactly one.
    runner.run(552, {0.5, 0.5});
    EXPECT_EQ(kernel.pullMetadata(0), nullptr);
    runner.run({0.5, 0.5});
    const std::vector<double> points = drain(kernel);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_NEAR(points[0], 0.5, 1e-12) << "a constant 0.5 settles at 0.5";
}

TEST(OscilloscopeTest, EightyPointsASecond) {
    OscilloscopeModuleKernel kernel;
    LaneRunner runner(ModuleLaneType::audio, 1, 44100.0);
    runner.add(kernel);
    runner.run(44100 * 3, {0.5, 0.5});
    // Three seconds at 80 points a second should give 240 points, give or take one.
    EXPECT_NEAR(static_cast<double>(drain(kernel).size()), 240.0, 1.0);
}

TEST(OscilloscopeTest, FollowsTheLargerSignedSampleRectified) {
    OscilloscopeModuleKernel kernel;
    LaneRunner runner(ModuleLaneType::audio, 1, 44100.0);
    runner.add(kernel);
    // Left -0.8 and right 0.1 give 0.1, the larger signed value, rather than 0.8, the larger
    // magnitude.
    runner.run(1000, {-0.8, 0.1});
    const std::vector<double> points = drain(kernel);
    ASSERT_FALSE(points.empty());
    EXPECT_NEAR(points.back(), 0.1, 1e-12);
}

TEST(OscilloscopeTest, AFullRingKeepsTheLatestPoints) {
    OscilloscopeModuleKernel kernel;
    LaneRunner runner(ModuleLaneType::audio, 1, 44100.0);
    runner.add(kernel);
    // Ten seconds without draining, the level rising each second.
    for (int second = 0; second < 10; ++second) runner.run(44100, {0.05 * (second + 1), 0.0});
    const std::vector<double> points = drain(kernel);
    ASSERT_EQ(points.size(), 320u);
    EXPECT_GT(points.front(), 0.05 * 6 - 0.01) << "nothing older than four seconds";
    EXPECT_NEAR(points.back(), 0.5, 1e-9);
}

TEST(OscilloscopeTest, OffAddsNoPoints) {
    OscilloscopeModuleKernel kernel;
    LaneRunner runner(ModuleLaneType::audio, 1, 44100.0);
    runner.add(kernel);
    // 1200 samples give two points, at samples 553 and a little after 1100. Ten thousand Off
    // samples then add none and pass the input through.
    runner.run(1200, {0.5, 0.5});
    setParameter(kernel, P::on, 0.0);
    const StereoFrame passed = runner.run(10000, {0.5, -0.5}).back();
    EXPECT_EQ(passed, (StereoFrame{0.5, -0.5}));
    EXPECT_EQ(drain(kernel).size(), 2u) << "only the points from before";
    EXPECT_EQ(kernel.pullMetadata(0), nullptr);
}

} // namespace
} // namespace vemo
