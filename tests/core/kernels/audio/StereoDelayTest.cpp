/*
 * Tests the stereo delay kernel by sending impulses and signals through an EffectLane at 48 kHz
 * and finding output peaks with peakIndex. Each side's delay comes either from the sync item
 * scaled by that side's offset at the runner's tempo, or from the free times in seconds. Smooth
 * sets the time constant of the glide when a delay changes. Further tests follow echo positions
 * and levels through feedback and cross-feed, bound a runaway loop by loopCeiling, and check that
 * mix 0 is dry.
 */
#include "core/kernels/audio/StereoDelayModuleKernel.h"
#include "tests/core/kernels/audio/AudioEffectTesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vemo {
namespace {

using P = StereoDelayModuleParameter;
using test::EffectLane;
using test::peakIndex;
using test::setValue;

constexpr double rate = 48000.0;
constexpr double quarter = 5; // Sync item "1/4"

// Mix 1 on both sides, so that output peaks are the delayed impulse and not the dry one.
void wetOnly(StereoDelayModuleKernel& k) {
    setValue(k, P::mixL, 1.0);
    setValue(k, P::mixR, 1.0);
}

TEST(StereoDelayTest, SyncedTimesTakeEachSidesOffset) {
    StereoDelayModuleKernel k;
    EffectLane lane(k, rate);
    setValue(k, P::sync, quarter);
    setValue(k, P::offsetL, 1.0);
    setValue(k, P::offsetR, 1.5);
    setValue(k, P::smooth, 0.0);
    wetOnly(k);
    const std::vector<StereoFrame> out = lane.impulse(40000);
    // 0.5 s is 24000 samples at 48 kHz and is heard at 24001; the right side's offset of 1.5 gives
    // 36000, heard at 36001.
    EXPECT_EQ(peakIndex(out, true), 24001u) << "0.5 s, heard one sample after the line's delay";
    EXPECT_EQ(peakIndex(out, false), 36001u) << "0.75 s";
}

TEST(StereoDelayTest, FreeTimesIgnoreTheOffsets) {
    StereoDelayModuleKernel k;
    EffectLane lane(k, rate);
    setValue(k, P::sync, 0.0);
    setValue(k, P::timeL, 0.01);
    setValue(k, P::timeR, 0.02);
    setValue(k, P::offsetL, 2.0);
    setValue(k, P::offsetR, 0.5);
    setValue(k, P::smooth, 0.0);
    wetOnly(k);
    const std::vector<StereoFrame> out = lane.impulse(2000);
    // 0.01 s is 480 samples and 0.02 s is 960, each heard one sample later; the offsets of 2.0 and
    // 0.5 have no effect without sync.
    EXPECT_EQ(peakIndex(out, true), 481u);
    EXPECT_EQ(peakIndex(out, false), 961u);
}

TEST(StereoDelayTest, HalvingTheTempoDoublesBothTimesWithAGlide) {
    StereoDelayModuleKernel k;
    EffectLane lane(k, rate);
    setValue(k, P::sync, quarter);
    setValue(k, P::offsetL, 1.0);
    setValue(k, P::offsetR, 1.5);
    setValue(k, P::smooth, 0.04);
    wetOnly(k);
    // Two seconds of settling lets the glide reach the 24000-sample target before the tempo
    // change.
    lane.settle(std::size_t(2 * rate));
    EXPECT_NEAR(k.leftLine.smoothedDelay, 24000.0, 1e-6);

    lane.runner.tempo = 60.0;
    // 1920 samples is 0.04 s at 48 kHz, the smooth value, so the glide has covered 1 - e^-1, about
    // 63.2 %, of its step.
    lane.settle(1920); // one time constant of the glide
    const double glided = 1.0 - std::exp(-1.0);
    // 24000 + 24000 x 0.632 is about 39171 samples on the left; the right gives 36000 + 22756,
    // about 58756.
    EXPECT_NEAR(k.leftLine.smoothedDelay, 24000.0 + 24000.0 * glided, 1.0);
    EXPECT_NEAR(k.rightLine.smoothedDelay, 36000.0 + 36000.0 * glided, 1.0);

    lane.settle(std::size_t(2 * rate));
    const std::vector<StereoFrame> out = lane.impulse(80000);
    // At tempo 60 both times have doubled, to 48000 and 72000 samples, each heard one sample
    // later.
    EXPECT_EQ(peakIndex(out, true), 48001u);
    EXPECT_EQ(peakIndex(out, false), 72001u);
}

TEST(StereoDelayTest, SmoothZeroJumpsToANewTime) {
    StereoDelayModuleKernel k;
    EffectLane lane(k, rate);
    setValue(k, P::sync, 0.0);
    setValue(k, P::timeL, 0.01);
    setValue(k, P::smooth, 0.0);
    lane.settle(100);
    setValue(k, P::timeL, 0.02);
    lane.run(0.0);
    // 0.02 s is 960 samples; with smooth at 0 the line takes the new delay on the next run, and
    // smoothDelay stays false.
    EXPECT_EQ(k.leftLine.delay, 960.0);
    EXPECT_FALSE(k.leftLine.smoothDelay);
}

TEST(StereoDelayTest, FeedbackRepeatsOnItsOwnSideAtHalfLevel) {
    StereoDelayModuleKernel k;
    EffectLane lane(k, rate);
    setValue(k, P::sync, 0.0);
    setValue(k, P::timeL, 0.01);
    setValue(k, P::timeR, 0.01);
    setValue(k, P::smooth, 0.0);
    setValue(k, P::feedbackL, 0.5);
    setValue(k, P::mixL, 1.0);
    std::vector<StereoFrame> out;
    out.push_back(lane.run(1.0, 0.0));
    for (int n = 1; n < 2000; ++n) out.push_back(lane.run(0.0));
    // The right side gets no input and no cross-feed, so it must stay exactly zero.
    for (const StereoFrame& f : out) ASSERT_EQ(f.right, 0.0);
    // Echo k arrives after k line delays plus one sample of reading (the loop filters smear the
    // later repeats by a sample).
    const std::size_t first = peakIndex(out, true, 1, 700);
    // The windows split at 700 and 1300 so that each holds one echo, near 481, 962 and 1443;
    // starting at 1 skips sample 0, where the impulse goes in.
    const std::size_t second = peakIndex(out, true, 700, 1300);
    const std::size_t third = peakIndex(out, true, 1300, 2000);
    EXPECT_EQ(first, 481u);
    EXPECT_NEAR(double(second), 2 * 481.0, 1.0);
    EXPECT_NEAR(double(third), 3 * 481.0, 1.0);
    // Each repeat is about half the previous one (a little less: filtered once more).
    for (auto [a, b] : {std::pair{first, second}, std::pair{second, third}}) {
        // At a feedback of 0.5 the ratio may not exceed 0.5, and the extra filtering on each pass
        // may pull it down, but not as low as 0.3.
        const double ratio = out[b].left / out[a].left;
        EXPECT_GT(ratio, 0.3) << a;
        EXPECT_LE(ratio, 0.5) << a;
    }
}

TEST(StereoDelayTest, CrossFeedCarriesTheLeftEchoToTheRightOnly) {
    StereoDelayModuleKernel k;
    EffectLane lane(k, rate);
    setValue(k, P::sync, 0.0);
    setValue(k, P::timeL, 0.01);
    setValue(k, P::timeR, 0.005);
    setValue(k, P::smooth, 0.0);
    setValue(k, P::crossLToR, 0.99);
    wetOnly(k);
    std::vector<StereoFrame> out;
    out.push_back(lane.run(1.0, 0.0));
    for (int n = 1; n < 3000; ++n) out.push_back(lane.run(0.0));
    EXPECT_EQ(peakIndex(out, true), 481u);
    // Into the right line at the left echo (481), heard after the right delay plus one.
    EXPECT_EQ(peakIndex(out, false), 481u + 241u);
    EXPECT_NEAR(out[722].right / out[481].left, 0.99 * out[481].left, 0.05);
    double laterLeft = 0.0;
    for (std::size_t n = 600; n < out.size(); ++n)
        laterLeft = std::max(laterLeft, std::fabs(out[n].left));
    EXPECT_LT(laterLeft, 0.01) << "nothing returns to the left (only the low cut's tail)";
}

TEST(StereoDelayTest, ARunawayLoopStaysFinite) {
    // Feedback and cross at 0.99 each: a loop gain of 1.98 at low frequencies.
    StereoDelayModuleKernel k;
    EffectLane lane(k, rate);
    setValue(k, P::sync, 0.0);
    // At 1 ms (48 samples) and 1.3 ms (62.4 samples) the loop goes round thousands of times in the
    // 20 seconds run below.
    setValue(k, P::timeL, 0.001);
    setValue(k, P::timeR, 0.0013);
    for (P p : {P::feedbackL, P::feedbackR, P::crossLToR, P::crossRToL}) setValue(k, p, 0.99);
    wetOnly(k);
    double loudest = 0.0;
    for (int n = 0; n < 20 * 48000; ++n) {
        // A 100-sample burst of 0.5 starts the loop; after that it gets only zero input.
        const StereoFrame y = lane.run(n < 100 ? 0.5 : 0.0);
        ASSERT_TRUE(std::isfinite(y.left) && std::isfinite(y.right)) << "n = " << n;
        loudest = std::max({loudest, std::fabs(y.left), std::fabs(y.right)});
    }
    EXPECT_GT(loudest, 100.0) << "the loop did run away";
    // Going past 100 shows the loop did grow, and staying under ten times loopCeiling shows that
    // its level is held near that ceiling.
    EXPECT_LT(loudest, 10.0 * StereoDelayModuleKernel::loopCeiling);
}

TEST(StereoDelayTest, MixZeroLeavesTheSignalAlone) {
    StereoDelayModuleKernel k;
    EffectLane lane(k, rate);
    setValue(k, P::mixL, 0.0);
    setValue(k, P::mixR, 0.0);
    setValue(k, P::feedbackL, 0.9);
    // Mix 0 must give the input back exactly, even with feedback 0.9, so the wet path adds nothing
    // at all to the output.
    for (int n = 0; n < 20000; ++n) {
        const double x = std::sin(0.01 * n), y = std::cos(0.013 * n);
        const StereoFrame out = lane.run(x, y);
        ASSERT_EQ(out.left, x);
        ASSERT_EQ(out.right, y);
    }
}

} // namespace
} // namespace vemo
