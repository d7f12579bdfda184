/*
 * Checks the Chorus and Flanger kernels at 48 kHz, each alone in an effect lane: chorus delay
 * times read from its line state and from impulse timing, the chorus depth glide, and the
 * flanger's starting delay, stereo sweep offset, bottom-of-sweep passthrough and inverting
 * feedback. A last test checks that mix zero passes input through unchanged. Parameters are set
 * with setValue before samples run, and settle lets smoothed values reach their targets first.
 */
#include "core/kernels/audio/ChorusModuleKernel.h"
#include "core/kernels/audio/FlangerModuleKernel.h"
#include "tests/core/kernels/audio/AudioEffectTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vemo {
namespace {

using test::EffectLane;
using test::setValue;

constexpr double rate = 48000.0;

TEST(ChorusTest, AtIntensityZeroTheWetSignalIsTheInputTenMillisecondsLate) {
    using P = ChorusModuleParameter;
    ChorusModuleKernel k;
    EffectLane lane(k, rate);
    setValue(k, P::intensity, 0.0);
    setValue(k, P::mix, 1.0);
    lane.settle(std::size_t(rate)); // the depth glide settles
    const std::vector<StereoFrame> out = lane.impulse(1000, 1.0, 0.0);
    for (std::size_t n = 0; n < out.size(); ++n) {
        // Left wet: mid line (half the sum) + left line (half the left input).
        const double left = n == 480 ? 1.0 : 0.0;
        const double right = n == 480 ? 0.5 : 0.0;
        ASSERT_NEAR(out[n].left, left, 1e-6) << n;
        ASSERT_NEAR(out[n].right, right, 1e-6) << n;
    }
}

TEST(ChorusTest, TheDelaysSweepBetweenTenMillisecondsAndTenPlusTwentyTimesIntensitySquared) {
    using P = ChorusModuleParameter;
    for (double intensity : {1.0, 0.5}) {
        ChorusModuleKernel k;
        EffectLane lane(k, rate);
        setValue(k, P::intensity, intensity);
        // A fast LFO rate, so the 5000 samples cover about two sweeps and the delays reach both
        // ends.
        setValue(k, P::rate1, 19.968000411987305);
        setValue(k, P::rate2, 19.968000411987305);
        lane.settle(std::size_t(rate));
        double lo = 1e9, hi = 0.0;
        for (int n = 0; n < 5000; ++n) {
            lane.run(0.0);
            for (int line = 0; line < 3; ++line) { // mid, left, right
                lo = std::min(lo, k.lines.delay[line]);
                hi = std::max(hi, k.lines.delay[line]);
            }
        }
        EXPECT_NEAR(lo, 480.0, 0.5) << intensity;
        // At intensity 0.5 the top is 480 + 960 * 0.25 = 720 samples, which is 15 ms.
        EXPECT_NEAR(hi, 480.0 + 960.0 * intensity * intensity, 0.5) << intensity;
    }
}

TEST(ChorusTest, IntensityGlidesOnItsSquareWithATwentyMillisecondTimeConstant) {
    using P = ChorusModuleParameter;
    ChorusModuleKernel k;
    EffectLane lane(k, rate);
    setValue(k, P::intensity, 0.0);
    lane.settle(std::size_t(rate));
    setValue(k, P::intensity, 0.5);
    lane.settle(960);
    // 960 samples is one 20 ms time constant, so the glide toward 0.5 squared = 0.25 has covered 1
    // - e^-1 of the way, about 0.158.
    EXPECT_NEAR(k.depthSmoothed, 0.25 * (1.0 - std::exp(-1.0)), 1e-3);
    lane.settle(std::size_t(0.5 * rate));
    // Half a second more is 25 time constants, which leaves the glide within 1e-9 of 0.25.
    EXPECT_NEAR(k.depthSmoothed, 0.25, 1e-9);
}

TEST(FlangerTest, ANewFlangerStartsAtSevenMilliseconds) {
    FlangerModuleKernel k;
    EXPECT_EQ(k.delay, 0.007000000216066837);
    EXPECT_EQ(k.parameters[std::size_t(FlangerModuleParameter::delay)].defaultValue, 1.0);
    EffectLane lane(k, rate);
    // 7 ms at 48 kHz is 336 samples, checked after the lane has given the kernel its rate.
    EXPECT_NEAR(k.depthSamples, 336.0, 1e-4);
}

TEST(FlangerTest, TheRightSideSweepsAQuarterPeriodAhead) {
    using P = FlangerModuleParameter;
    FlangerModuleKernel k;
    EffectLane lane(k, rate);
    setValue(k, P::rate, 0.009999999776482582);
    setValue(k, P::mix, 1.0);
    const std::vector<StereoFrame> out = lane.impulse(1000);
    // Left starts mid-sweep (half of 7 ms), right at the top of its sweep (7 ms).
    EXPECT_EQ(test::peakIndex(out, true), 168u);
    EXPECT_EQ(test::peakIndex(out, false), 336u);
}

TEST(FlangerTest, AtTheBottomOfTheSweepTheOutputIsTheInput) {
    using P = FlangerModuleParameter;
    FlangerModuleKernel k;
    EffectLane lane(k, rate);
    setValue(k, P::rate, 10.239999771118164);
    setValue(k, P::mix, 1.0);
    // The left LFO starts at phase 0 and reaches its lowest point (phase 0.75) after 3/4 of a
    // period; there the delay is 0.
    const double period = rate / 10.239999771118164;
    // At 10.24 Hz a period is 4687.5 samples, so the bottom falls at llround(3515.625) = 3516.
    const auto bottom = std::size_t(std::llround(0.75 * period));
    double x = 0.0;
    for (std::size_t n = 0; n <= bottom; ++n) {
        x = std::sin(0.05 * double(n));
        const StereoFrame y = lane.run(x);
        if (n == bottom) {
            EXPECT_NEAR(y.left, x, 1e-3);
        }
    }
    EXPECT_LT(k.leftLine.delay, 0.01);
}

TEST(FlangerTest, NegativeFeedbackInvertsEachPass) {
    using P = FlangerModuleParameter;
    FlangerModuleKernel k;
    EffectLane lane(k, rate);
    setValue(k, P::rate, 0.009999999776482582);
    setValue(k, P::feedback, -0.99);
    setValue(k, P::mix, 1.0);
    const std::vector<StereoFrame> out = lane.impulse(800);
    // Each pass takes the line's delay (about 168) plus the sample of feeding back.
    const auto extreme = [&](std::size_t from, std::size_t to) {
        double v = 0.0;
        for (std::size_t n = from; n < to; ++n)
            if (std::fabs(out[n].left) > std::fabs(v)) v = out[n].left;
        return v;
    };
    // The windows sit around 169, 338 and 507 samples: one pass, then two passes with the sign
    // flipped by -0.99, then three.
    EXPECT_GT(extreme(150, 200), 0.5);
    EXPECT_LT(extreme(320, 370), -0.5);
    EXPECT_GT(extreme(490, 540), 0.5);
}

TEST(ChorusFlangerTest, MixZeroLeavesTheSignalAlone) {
    ChorusModuleKernel chorus;
    FlangerModuleKernel flanger;
    EffectLane a(chorus, rate), b(flanger, rate);
    setValue(chorus, ChorusModuleParameter::mix, 0.0);
    setValue(flanger, FlangerModuleParameter::mix, 0.0);
    setValue(flanger, FlangerModuleParameter::feedback, 0.9);
    for (int n = 0; n < 5000; ++n) {
        const double x = std::sin(0.1 * n), y = std::cos(0.07 * n);
        // Exact equality is required: at mix zero the dry path must come through bit for bit, even
        // with the flanger's feedback set.
        ASSERT_EQ(a.run(x, y), (StereoFrame{x, y})) << n;
        ASSERT_EQ(b.run(x, y), (StereoFrame{x, y})) << n;
    }
}

} // namespace
} // namespace vemo
