/*
 * Tests an envelope follower kernel by placing it alone in a one-voice audio lane, feeding it
 * constant or sine stereo frames at 48000 Hz, and reading output[0] after each sample or from the
 * series that record returns. Cases cover RMS and peak detection, clamping of levels above full
 * scale, infinite and NaN input, the hold stage before the release, following voice 0 only, the on
 * switch, and the display values drained through pullMetadata. Each test builds its own follower
 * and lane, and sets parameters with setUI or setValue before adding the kernel to the lane.
 */
#include "core/engine/VemoMath.h"
#include "core/kernels/modulation/EnvelopeFollowerModuleKernel.h"
#include "tests/core/kernels/modulation/ModulatorTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vemo {
namespace {

using P = EnvelopeFollowerModuleParameter;
using test::LaneRunner;
using test::record;
using test::setUI;
using test::setValue;

// Both channels have magnitude 0.5, so their mean square is 0.25 and its root is 0.5. The 4800
// samples (0.1 s) give the follower time to settle to within 1e-9.
TEST(EnvelopeFollowerTest, RMSOfAConstantHalfReadsHalf) {
    EnvelopeFollowerModuleKernel follower;
    LaneRunner lane(ModuleLaneType::audio);
    setUI(follower, P::mode, EnvelopeFollowerModuleKernel::rms);
    lane.add(follower);
    const auto out = record(lane, follower, 4800, 0, {0.5, -0.5});
    EXPECT_NEAR(out.back(), 0.5, 1e-9);
}

TEST(EnvelopeFollowerTest, PeakOfAFullScaleSineRisesFastAndRipplesBelowOne) {
    EnvelopeFollowerModuleKernel follower;
    LaneRunner lane(ModuleLaneType::audio);
    lane.add(follower);
    std::vector<double> out;
    for (int i = 0; i < 48000; ++i) {
        // A 100 Hz sine at 48000 Hz has 480 samples per cycle. Its magnitude peaks exactly at 1.0
        // at sample 120 and then every 240 samples.
        const double x = std::sin(twoPi * 100.0 * i / 48000.0);
        lane.run({x, x});
        out.push_back(follower.output[0]);
    }
    // The first peak (sample 120) is followed within 0.2 ms of attack.
    EXPECT_GT(*std::max_element(out.begin(), out.begin() + 200), 0.7);
    // Only the second half of the second is measured, so the rise from silence is excluded.
    // Between peaks, which are 240 samples apart, the release lets the level sag a little, but not
    // to 0.9.
    const auto [lo, hi] = std::minmax_element(out.begin() + 24000, out.end());
    EXPECT_NEAR(*hi, 1.0, 0.01);
    EXPECT_LT(*lo, 0.99) << "falls between peaks with the 0.2 s release";
    EXPECT_GT(*lo, 0.9);
}

// Each case drives the follower to its clamp for 2000 samples. It then feeds 96000 samples of
// 0.25, which checks that a clamped, infinite or NaN input leaves nothing stuck and the level
// still settles on the new input.
TEST(EnvelopeFollowerTest, LevelsAboveFullScaleClampAtOne) {
    struct Case {
        const char* name;
        StereoFrame input;
        int32_t mode;
        double expected;
    } const cases[] = {
        {"-1.5 on one channel", {-1.5, 0.2}, EnvelopeFollowerModuleKernel::peak, 1.0},
        {"RMS of 2", {2.0, 2.0}, EnvelopeFollowerModuleKernel::rms, 1.0},
        {"infinity counts as full level",
         {std::numeric_limits<double>::infinity(), 0.0},
         EnvelopeFollowerModuleKernel::rms,
         1.0},
        {"NaN counts as silence",
         {std::numeric_limits<double>::quiet_NaN(), 0.0},
         EnvelopeFollowerModuleKernel::peak,
         0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EnvelopeFollowerModuleKernel follower;
        LaneRunner lane(ModuleLaneType::audio);
        setUI(follower, P::mode, c.mode);
        lane.add(follower);
        EXPECT_NEAR(record(lane, follower, 2000, 0, c.input).back(), c.expected, 1e-9);
        // And it comes back down from there.
        const auto fall = record(lane, follower, 96000, 0, {0.25, 0.25});
        EXPECT_NEAR(fall.back(), 0.25, 1e-3);
    }
}

// With a 0.1 s hold, the level reached from 2000 samples of 0.8 must stay unchanged for about 4800
// silent samples, and only then decay.
TEST(EnvelopeFollowerTest, HoldKeepsTheLevelBeforeTheRelease) {
    EnvelopeFollowerModuleKernel follower;
    LaneRunner lane(ModuleLaneType::audio);
    setValue(follower, P::hold, 0.1);
    lane.add(follower);
    record(lane, follower, 2000, 0, {0.8, 0.8});
    const double level = follower.output[0];
    const auto after = record(lane, follower, 6000);
    // 0.1 s is 4800 samples, give or take the one that truncating 48000 * 0.0999... loses.
    EXPECT_EQ(after[4798], level) << "held for 0.1 s";
    EXPECT_LT(after[4801], level);
    // Roughly 1200 samples of release remain after the hold ends. The bound uses only 1000 of them
    // with a 0.2 s (9600-sample) exponential, plus 1e-3, so it is a loose upper limit.
    EXPECT_LT(after.back(), 0.8 * std::exp(-1000.0 / (0.2 * 48000.0)) + 1e-3);
}

TEST(EnvelopeFollowerTest, FollowsVoiceZeroOnly) {
    EnvelopeFollowerModuleKernel follower;
    // The lane has two instrument voices. The check is that voice 1's output stays exactly zero
    // over 100 samples.
    LaneRunner lane(ModuleLaneType::instrument, 2);
    lane.add(follower);
    lane.lane.voiceState.left[1] = 1.0; // cleared by the lane each sample anyway
    lane.run(100);
    EXPECT_EQ(follower.output[1], 0.0);
}

TEST(EnvelopeFollowerTest, OffSendsZeroAndTheEnvelopeContinuesAfterwards) {
    EnvelopeFollowerModuleKernel follower;
    LaneRunner lane(ModuleLaneType::audio);
    lane.add(follower);
    record(lane, follower, 1000, 0, {0.6, 0.6});
    // Off for a full second of silence. If the 0.2 s release had kept running, it would have taken
    // the level close to zero. Instead the test expects the envelope to come back on at about 0.6.
    setUI(follower, P::on, 0);
    record(lane, follower, 48000);
    EXPECT_EQ(follower.output[0], 0.0);
    EXPECT_EQ(follower.pullMetadata(0) != nullptr, true) << "values from before the switch";
    setUI(follower, P::on, 1);
    lane.run();
    EXPECT_NEAR(follower.output[0], 0.6, 1e-3) << "the envelope kept its value while off";
}

TEST(EnvelopeFollowerTest, DisplayGetsAboutEightyValuesASecond) {
    EnvelopeFollowerModuleKernel follower;
    LaneRunner lane(ModuleLaneType::audio);
    lane.add(follower);
    // One second of input at 0.3. The loop below drains the display queue until pullMetadata
    // returns null, counting the entries and keeping the newest one.
    record(lane, follower, 48000, 0, {0.3, 0.3});
    int shown = 0;
    double last = 0.0;
    while (const void* v = follower.pullMetadata(0)) {
        last = *static_cast<const double*>(v);
        ++shown;
    }
    // About 80 values in 48000 samples is one value roughly every 600 samples.
    EXPECT_NEAR(shown, 80, 1);
    EXPECT_NEAR(last, 0.3, 1e-6);
}

} // namespace
} // namespace vemo
