#include "core/kernels/audio/CompressorModuleKernel.h"
#include "tests/core/kernels/audio/AudioEffectTesting.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vemo {
namespace {

using P = CompressorModuleParameter;
using test::EffectLane;
using test::setValue;

const CompressorModuleData& pull(CompressorModuleKernel& k) {
    return *static_cast<const CompressorModuleData*>(k.pullMetadata(0));
}

/// A square wave of this amplitude (every sample at +-amplitude, 1 kHz) for `seconds`; the
/// magnitude of the last output.
double square(EffectLane& lane, double amplitude, double seconds) {
    double y = 0.0;
    const auto n = std::size_t(seconds * lane.runner.rate);
    for (std::size_t i = 0; i < n; ++i)
        y = std::fabs(lane.run((i / 24) % 2 ? -amplitude : amplitude).left);
    return y;
}

double amplitudeAt(double decibels) {
    return std::pow(10.0, decibels / 20.0);
}

struct Case {
    double threshold, ratio, knee, makeUp;
    double inputDecibels;
    double gainReduction; ///< dB, once settled
    double output;        ///< amplitude, once settled
};

TEST(CompressorTest, StaticCurveOnASquareWave) {
    const Case cases[] = {
        {-12, 2, 0, 0, 0.0, 6.0, 0.5012},
        {-12, 2, 0, 6, 0.0, 6.0, 1.0},                     // make-up restores the level
        {-12, 2, 12, 0, -12.0, 0.75, amplitudeAt(-12.75)}, // at the threshold, soft knee
        {-12, 2, 12, 0, -18.0, 0.0, amplitudeAt(-18.0)},   // below the knee
        {-12, 2, 12, 0, -6.0, 3.0, amplitudeAt(-9.0)},     // above the knee: slope 1/2
        {-20, 50, 0, 0, 0.0, 20.0, 0.1},                   // Ratio 50 limits to the threshold
        {-20, 50, 0, 0, -6.0, 14.0, 0.1},                  // ... whatever the input
        {-30, 1, 0, 0, 0.0, 0.0, 1.0},                     // Ratio 1 does nothing
        {0, 4, 0, 0, -3.0, 0.0, amplitudeAt(-3.0)},        // threshold 0, hard knee: diagonal
        {0, 2, 12, 0, -3.0, 0.1875, amplitudeAt(-3.1875)}, // ... but a soft knee bends it
    };
    for (const Case& c : cases) {
        CompressorModuleKernel k;
        EffectLane lane(k);
        setValue(k, P::threshold, c.threshold);
        setValue(k, P::ratio, c.ratio);
        setValue(k, P::knee, c.knee);
        setValue(k, P::makeUp, c.makeUp);
        const double y = square(lane, amplitudeAt(c.inputDecibels), 1.0);
        k.publishMetadata();
        EXPECT_NEAR(pull(k).gainReduction, c.gainReduction, 0.005)
            << "threshold " << c.threshold << " ratio " << c.ratio << " knee " << c.knee
            << " make-up " << c.makeUp << " input " << c.inputDecibels << " dB";
        EXPECT_NEAR(y, c.output, 5e-5)
            << "threshold " << c.threshold << " ratio " << c.ratio << " knee " << c.knee
            << " make-up " << c.makeUp << " input " << c.inputDecibels << " dB";
    }
}

TEST(CompressorTest, ThePeakHoldsUntilGRResetReachesAPublish) {
    CompressorModuleKernel k;
    EffectLane lane(k);
    setValue(k, P::knee, 0.0);
    square(lane, 1.0, 0.5);
    square(lane, 0.0, 2.0); // silence: the stages fall back to 0
    k.publishMetadata();
    EXPECT_NEAR(pull(k).gainReduction, 0.0, 1e-6);
    EXPECT_NEAR(pull(k).peakGainReduction, 6.0, 0.005);

    for (int round = 0; round < 2; ++round) { // the same value written again fires again
        setValue(k, P::grReset, 1.0);
        lane.run(0.0);
        k.publishMetadata();
        EXPECT_EQ(pull(k).peakGainReduction, 0.0) << round;
        EXPECT_FALSE(k.grReset);
        square(lane, 1.0, 0.2);
        k.publishMetadata();
        EXPECT_NEAR(pull(k).peakGainReduction, 6.0, 0.005) << round;
    }
}

TEST(CompressorTest, MixZeroPassesTheSignalWhileTheMeterStillReads) {
    CompressorModuleKernel k;
    EffectLane lane(k);
    setValue(k, P::mix, 0.0);
    for (int n = 0; n < 20000; ++n) {
        const double x = 0.9 * std::sin(0.05 * n), y = 0.7 * std::cos(0.03 * n);
        ASSERT_EQ(lane.run(x, y), (StereoFrame{x, y}));
    }
    k.publishMetadata();
    EXPECT_GT(pull(k).gainReduction, 1.0);
}

TEST(CompressorTest, OffPassesTheSignalAndKeepsTheStages) {
    CompressorModuleKernel k;
    EffectLane lane(k);
    square(lane, 1.0, 0.5);
    const double held = k.attackStage;
    setValue(k, P::on, 0.0);
    for (int n = 0; n < 1000; ++n) ASSERT_EQ(lane.run(0.25, -1.0), (StereoFrame{0.25, -1.0}));
    EXPECT_EQ(k.attackStage, held);
}

TEST(CompressorTest, StereoLinkFollowsTheLouderChannel) {
    CompressorModuleKernel k;
    EffectLane lane(k);
    setValue(k, P::knee, 0.0);
    StereoFrame y;
    for (int n = 0; n < 48000; ++n) y = lane.run(0.1, 1.0);
    // 6 dB of reduction from the right channel applies to both.
    EXPECT_NEAR(y.left, 0.1 * amplitudeAt(-6.0), 1e-5);
    EXPECT_NEAR(y.right, amplitudeAt(-6.0), 1e-5);
}

} // namespace
} // namespace vemo
