/*
 * Checks that KernelParameter keeps a normalised value between 0 and 1, maps it through a scaling
 * curve and range, and writes the result into a bound variable when updated. User-interface writes
 * are staged by setUIValue and applied only after startUIRamp or jumpToUIValue. Host ramps come
 * through setRampTarget, and modulation is added per voice into the modulation accumulators, which
 * an update empties. The two parameterised suites at the end run updateBlock alongside a twin
 * updated frame by frame on the same input and require identical bits.
 */
#include "core/engine/KernelParameter.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <ostream>
#include <utility>
#include <vector>

namespace vemo {
namespace {

// Quiet NaN, fed to the UI, ramp and modulation inputs in the NaN test to show that none of it
// reaches the bound variable.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

/// Runs updates until the parameter is idle; returns how many computed.
template <int N> int settle(KernelParameter& p, int64_t voice = 0) {
    // n counts loop passes. A pass runs while an update reports a change or a further update is
    // still due, so the loop ends only on an idle update with needsUpdate clear. It never ends for
    // a parameter that keeps asking for updates.
    int n = 0;
    while (p.update<N>(voice) || p.needsUpdate) ++n;
    return n;
}

TEST(KernelParameterTest, LogarithmicCurveStartsAtTheBoundValueAndModulationClampsAtTheTop) {
    double cutoff = 1000.0;
    KernelParameter p;
    p.bind(cutoff, ParameterScalingCurve::logarithmic, true, 20.0, 20000.0);
    // The logarithmic normalised value is log(value/min)/log(max/min): log(1000/20)/log(20000/20)
    // = log 50 / log 1000 ≈ 0.5663, which is also the expected default below.
    EXPECT_NEAR(p.uiValue.load(), std::log(50.0) / std::log(1000.0), 1e-12);
    EXPECT_NEAR(p.defaultValue, 0.5663, 1e-4);

    // 0.5663 + 0.5 = 1.0663 lies past the top of the normalised range, so the update clamps it to
    // 1 and writes the maximum, 20000. The display value keeps the unclamped 0.5.
    p.modulation[0] = 0.5;
    EXPECT_TRUE(p.update1(0));
    EXPECT_NEAR(cutoff, 20000.0, 1e-9);
    EXPECT_EQ(p.modulation[0], 0.0) << "the update empties the accumulator";
    EXPECT_DOUBLE_EQ(p.modulationDisplayValue.load(), 0.5);
}

// One round-trip case: a curve, its bound range, and a value in bound units inside that range.
struct CurveCase {
    ParameterScalingCurve curve;
    double min, max, value;
};

// gtest calls this PrintTo to name a failing parameter instead of dumping its bytes.
void PrintTo(const CurveCase& c, std::ostream* os) {
    *os << "curve " << static_cast<int>(c.curve) << " at " << c.value;
}

class KernelParameterCurveTest : public testing::TestWithParam<CurveCase> {};

TEST_P(KernelParameterCurveTest, BoundValueSurvivesTheRoundTripThroughTheCurve) {
    const CurveCase c = GetParam();
    double variable = c.value;
    KernelParameter p;
    p.bind(variable, c.curve, false, c.min, c.max);
    // Overwriting the variable after bind means the next update must rebuild c.value from the
    // stored normalised value alone, so a curve whose inverse disagrees with its forward mapping
    // fails here.
    variable = -12345.0;
    EXPECT_TRUE(p.update1(0));
    // The tolerance scales with magnitude: 1e-9 absolute for values up to 1, about 4.4e-7 for 440.
    EXPECT_NEAR(variable, c.value, 1e-9 * std::max(1.0, std::fabs(c.value)))
        << "curve " << static_cast<int>(c.curve);
    EXPECT_FALSE(p.update1(0)) << "an idle parameter reports no change";
}

// Whole-number cases such as 7 and 5 on 0..12 sit on the grid of the integer and stepped curves,
// so snapping must return them unchanged.
INSTANTIATE_TEST_SUITE_P(
    AllCurves, KernelParameterCurveTest,
    testing::Values(CurveCase{ParameterScalingCurve::linear, -1, 1, 0.3},
                    CurveCase{ParameterScalingCurve::linearIntegerSteps, 0, 12, 7},
                    CurveCase{ParameterScalingCurve::stepped, 0, 12, 5},
                    CurveCase{ParameterScalingCurve::logarithmic, 20, 20000, 440},
                    CurveCase{ParameterScalingCurve::cubeRoot, 0, 10, 2.5},
                    CurveCase{ParameterScalingCurve::squareRoot, 0, 4, 1},
                    CurveCase{ParameterScalingCurve::square, 0, 10, 3},
                    CurveCase{ParameterScalingCurve::cube, 0.001, 10, 0.5},
                    CurveCase{ParameterScalingCurve::exponential, 0, 2, 1.5}));

TEST(KernelParameterTest, IntParameterTakesTheIntegerAndStoresItNormalised) {
    int32_t steps = 2;
    KernelParameter p;
    // bindInt takes the integer and a maximum of 7; UI units are the integer itself, here 2, and
    // the default is reported in those units too.
    p.bindInt(steps, 7);
    EXPECT_EQ(p.uiValueInUIUnits(), 2.0);
    EXPECT_EQ(p.defaultValue, 2.0);

    // setUIValue takes UI units and stores 3/7 normalised, but nothing reaches steps until
    // startUIRamp and an update.
    p.setUIValue(3.0);
    EXPECT_DOUBLE_EQ(p.uiValue.load(), 3.0 / 7.0);
    p.startUIRamp();
    p.update1(0);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(p.uiValueInUIUnits(), 3.0);
}

TEST(KernelParameterTest, SteppedCurveSnapsInputAndWritesWholeNumbersEvenWhenModulated) {
    double semitones = 0.0;
    KernelParameter p;
    p.bind(semitones, ParameterScalingCurve::stepped, false, 0.0, 12.0);
    // 0.51 of 0..12 is 6.12, which snaps to step 6, normalised 6/12 = 0.5.
    p.setUIValue(0.51);
    EXPECT_DOUBLE_EQ(p.uiValue.load(), 0.5);
    p.startUIRamp();
    p.update1(0);
    EXPECT_EQ(semitones, 6.0);

    p.modulation[0] = 0.03; // 6 + 0.36 rounds to 6
    // Raising the flag by hand, as a modulator push does, makes the update read the new
    // accumulator value.
    p.modulationChanged = true;
    p.update1(0);
    EXPECT_EQ(semitones, 6.0);
    p.modulation[0] = 0.05; // 6.6 rounds to 7
    p.modulationChanged = true;
    p.update1(0);
    EXPECT_EQ(semitones, 7.0);
}

TEST(KernelParameterTest, IntegerStepCurveSnapsInputButPassesModulationUnrounded) {
    double octave = 0.0;
    KernelParameter p;
    p.bind(octave, ParameterScalingCurve::linearIntegerSteps, false, 0.0, 4.0);
    // 0.3 of 0..4 is 1.2, snapped to 1, normalised 0.25. The 0.1 of modulation then adds 0.4
    // unrounded, giving 1.4.
    p.setUIValue(0.3);
    EXPECT_DOUBLE_EQ(p.uiValue.load(), 0.25);
    p.startUIRamp();
    p.modulation[0] = 0.1;
    p.update1(0);
    EXPECT_NEAR(octave, 1.4, 1e-12);
}

TEST(KernelParameterTest, FlagFollowsModulationWithoutChangingItsUserInterfaceValue) {
    bool on = false;
    KernelParameter p;
    p.bindBool(on);
    p.setRampTarget(0.3, 0); // a flag reads 0.3 as off
    p.update1(0);
    EXPECT_FALSE(on);

    // A normalised 0.3 reached through the ramp target directly, plus 0.25 of modulation.
    p.rampTarget = 0.3;
    p.modulation[0] = 0.25;
    p.modulationChanged = true;
    p.update1(0);
    // 0.3 + 0.25 = 0.55 turns the flag on, while uiValueInUIUnits still reads 0 because neither
    // the ramp target nor modulation touches the UI value.
    EXPECT_TRUE(on);
    EXPECT_EQ(p.uiValueInUIUnits(), 0.0);
}

TEST(KernelParameterTest, HostRampMovesInEqualStepsAndArrivesOnTheUpdateAfterItsLength) {
    double level = 0.0;
    KernelParameter p;
    p.bind(level, ParameterScalingCurve::linear, false, 0.0, 1.0);
    // A first update settles the bound value, so the ramp below starts from a parameter with
    // nothing pending.
    p.update1(0);

    // Over this 64-frame ramp from 0 to 1, the update that starts it still writes 0 and each later
    // one adds 1/64. So seen[i] = i/64, the target arrives on the 65th update, and nothing is
    // pending after that.
    p.setRampTarget(1.0, 64);
    std::vector<double> seen;
    for (int i = 0; i < 66; ++i) {
        p.update1(0);
        seen.push_back(level);
    }
    EXPECT_EQ(seen[0], 0.0) << "the first update still gives the old value";
    for (int i = 1; i < 64; ++i) EXPECT_NEAR(seen[i] - seen[i - 1], 1.0 / 64.0, 1e-12) << i;
    EXPECT_LT(seen[63], 1.0);
    EXPECT_EQ(seen[64], 1.0) << "the 65th update reaches the target";
    EXPECT_FALSE(p.needsUpdate);

    // A ramp of 0 frames lands on its target at the next update.
    p.setRampTarget(0.25, 0);
    p.update1(0);
    EXPECT_EQ(level, 0.25) << "0 frames jumps";
}

TEST(KernelParameterTest, TwoUserInterfaceWritesBeforeARenderGiveOneRampToTheSecond) {
    double level = 0.0;
    KernelParameter p;
    p.bind(level, ParameterScalingCurve::linear, true, 0.0, 1.0);
    // UI ramps on a smoothed parameter take smoothingFrames updates, here 10.
    p.smoothingFrames = 10;
    p.update1(0);

    // Only the last staged value counts: 0.9 is replaced by 0.5 before startUIRamp, so the ramp
    // heads straight to 0.5.
    p.setUIValue(0.9);
    p.setUIValue(0.5);
    p.startUIRamp();
    settle<1>(p);
    EXPECT_DOUBLE_EQ(level, 0.5);
    p.startUIRamp(); // nothing waits any more
    EXPECT_FALSE(p.needsUpdate);
}

TEST(KernelParameterTest, UserInterfaceWriteDuringAHostRampStartsFromThePresentValue) {
    double level = 0.0;
    KernelParameter p;
    p.bind(level, ParameterScalingCurve::linear, true, 0.0, 1.0);
    p.smoothingFrames = 4;
    p.update1(0);
    p.setRampTarget(1.0, 10);
    for (int i = 0; i < 6; ++i) p.update1(0); // 0, 0.1, ..., 0.5
    EXPECT_NEAR(level, 0.5, 1e-12);

    // The host ramp stands at 0.5 with 0.1 per frame still to go. The UI ramp starts from where
    // the host ramp is on the next frame, 0.6, and covers 0.6 down to 0 in smoothingFrames = 4
    // steps of 0.15.
    p.setUIValue(0.0);
    p.startUIRamp();
    p.update1(0);
    EXPECT_NEAR(level, 0.6, 1e-12) << "the ramp's present value, one frame on";
    p.update1(0);
    EXPECT_NEAR(level, 0.45, 1e-12) << "then 4 steps of 0.15 down to 0";
    settle<1>(p);
    EXPECT_EQ(level, 0.0);
}

TEST(KernelParameterTest, JumpTakesAWaitingValueAtOnce) {
    double level = 0.0;
    KernelParameter p;
    p.bind(level, ParameterScalingCurve::linear, true, 0.0, 1.0);
    // Even with 100 frames of smoothing, jumpToUIValue makes the next update take 0.8 without a
    // ramp.
    p.smoothingFrames = 100;
    p.setUIValue(0.8);
    p.jumpToUIValue();
    p.update1(0);
    EXPECT_DOUBLE_EQ(level, 0.8);
}

TEST(KernelParameterTest, NaNNeverReachesTheBoundVariable) {
    double level = 0.5;
    KernelParameter p;
    p.bind(level, ParameterScalingCurve::linear, false, 0.0, 1.0);
    p.update1(0);

    // A uiValueTaken of 1 means no staged value is waiting, and a NaN write leaves it that way.
    p.setUIValue(nan);
    EXPECT_EQ(p.uiValueTaken.load(), 1) << "a NaN write is ignored";
    // NaN arrives as ramp target and as modulation in the same update; the level must keep 0.5 and
    // the display value must read 0.
    p.setRampTarget(nan, 16);
    p.modulation[0] = nan;
    p.modulationChanged = true;
    p.update1(0);
    EXPECT_DOUBLE_EQ(level, 0.5);
    EXPECT_EQ(p.modulationDisplayValue.load(), 0.0);
}

TEST(KernelParameterTest, PerVoiceBindingWritesEachVoiceWithItsOwnModulation) {
    std::array<double, 8> gain{};
    KernelParameter p;
    // bindPerVoice writes the default 1.0 into all 8 elements. On the range 0..2, a modulation of
    // m moves a voice by 2m.
    p.bindPerVoice(gain, ParameterScalingCurve::linear, false, 0.0, 2.0, 1.0);
    for (double g : gain) EXPECT_EQ(g, 1.0);
    // At width 4 only voices 0 to 3 are updated. The argument of update4 is the current voice, 2,
    // whose modulation the display value reports.
    p.setVoiceCount(4);
    p.modulation = {0.1, 0.2, -0.1, 0.6, 0.3, 0.3, 0.3, 0.3};
    p.modulationChanged = true;
    // 1.0 sits at normalised 0.5, so voice 3's 0.6 of modulation gives 1.1, which is clamped to 1
    // and writes 2.0.
    EXPECT_TRUE(p.update4(2));
    EXPECT_NEAR(gain[0], 1.2, 1e-12);
    EXPECT_NEAR(gain[1], 1.4, 1e-12);
    EXPECT_NEAR(gain[2], 0.8, 1e-12);
    EXPECT_NEAR(gain[3], 2.0, 1e-12) << "clamped at the maximum";
    EXPECT_EQ(gain[4], 1.0) << "voices beyond the width stay";
    EXPECT_NEAR(p.modulationDisplayValue.load(), -0.1, 1e-12) << "the current voice's share";
    for (int k = 0; k < 4; ++k) EXPECT_EQ(p.modulation[k], 0.0);
}

TEST(KernelParameterTest, RisingVoiceCountEmptiesTheNewAccumulators) {
    std::array<double, 8> gain{};
    KernelParameter p;
    p.bindPerVoice(gain, ParameterScalingCurve::linear, false, 0.0, 1.0, 0.0);
    p.update1(0);
    p.modulation[5] = 0.7; // stale value in an unused accumulator
    // Widening to 8 voices clears the newly used accumulators and flags a change, so the next
    // update re-reads them.
    p.setVoiceCount(8);
    EXPECT_EQ(p.modulation[5], 0.0);
    EXPECT_TRUE(p.modulationChanged);
}

/// One addition into a modulation target: rows of `frames` frames from `first` on, out[f][v] =
/// start + step f in every voice, marked alike when step is 0 and `alike` (as a modulator
/// holding its level marks them); `block` 1 is the engine block before the one updated.
struct RowsPush {
    uint64_t block;
    int first;
    // A push whose first + frames runs past the 64-frame block is taken as a carry instead: only
    // its start level is added, at row 64 of its block.
    int frames;
    double start;
    double step;
    bool alike;
};

struct PushedRowsCase {
    const char* what;
    // Pushes, applied in order and identically to both twins.
    std::vector<RowsPush> pushes;
};

void PrintTo(const PushedRowsCase& c, std::ostream* os) {
    *os << c.what;
}

class PushedRowsTest : public ::testing::TestWithParam<PushedRowsCase> {};

/// A per-voice target's block update over engine block 2 against the frame-by-frame updates
/// of a twin given the same pushes: every frame's values, bit for bit, however the pushes
/// cover the block (rows known alike, stretches apart, a carry from the block before).
TEST_P(PushedRowsTest, BlockUpdateMatchesFrameByFrameUpdates) {
    constexpr int frames = 64;
    std::array<double, 8> blockValues{}, frameValues{};
    KernelParameter block, frame;
    block.bindPerVoice(blockValues, ParameterScalingCurve::logarithmic, false, 20.0, 20000.0,
                       1000.0);
    frame.bindPerVoice(frameValues, ParameterScalingCurve::logarithmic, false, 20.0, 20000.0,
                       1000.0);
    // Both twins get the same setup: 8 voices, block modulation enabled, and a first update8 that
    // settles the bound default before any push.
    for (KernelParameter* p : {&block, &frame}) {
        p->setVoiceCount(8);
        p->enableModulationBlock();
        p->update8(0);
        // Amounts of 1 pass the pushed rows in unscaled.
        const std::array<double, 8> amounts{1, 1, 1, 1, 1, 1, 1, 1};
        for (const RowsPush& push : GetParam().pushes) {
            // There are 65 rows because the carry case fills 65 frames in the loop below before it
            // is diverted.
            std::array<std::array<double, 8>, frames + 1> out;
            for (int f = 0; f < push.frames; ++f) out[f].fill(push.start + push.step * f);
            if (push.first + push.frames > frames) {
                p->modulationRow(push.block, frames, frames)[0] += push.start; // the carry
                continue;
            }
            // Only pushes with a step of 0 may be marked alike. The held-then-moving case sets
            // alike on a moving row, and the step check turns it off.
            p->addModulationRows<8>(push.block, push.first, push.frames, out.data(), amounts,
                                    push.alike && push.step == 0.0);
        }
    }
    // Engine block 2, 64 frames long: the block the pushes name.
    RenderBlock b;
    b.frames = frames;
    b.engineFrames = frames;
    b.engineBlock = 2;
    std::array<std::array<double, 8>, frames> rows;
    bool changed;
    // updateBlock reports whether values differ by frame. When varying, rows[f] holds frame f's
    // values; otherwise the bound array holds the one set of values that stands for every frame.
    const auto update = block.updateBlock<8>(b, 0, rows.data(), changed);
    for (int f = 0; f < frames; ++f) {
        // The twin takes each frame's pushed modulation and updates once per frame; this is the
        // reference the block result must equal.
        frame.takeModulationFrame(2, f);
        frame.update8(0);
        const std::array<double, 8>& got =
            update == KernelParameter::BlockUpdate::varying ? rows[f] : blockValues;
        // bit_cast compares bits, so even a last-place rounding difference or a differing sign of
        // zero fails.
        for (int v = 0; v < 8; ++v)
            ASSERT_EQ(std::bit_cast<uint64_t>(got[v]), std::bit_cast<uint64_t>(frameValues[v]))
                << "frame " << f << " voice " << v;
    }
}

// The carry case pushes 65 frames into block 1, which the loop above turns into a carry at the
// start of block 2.
INSTANTIATE_TEST_SUITE_P(
    Pushes, PushedRowsTest,
    ::testing::Values(PushedRowsCase{"one held level over the block", {{2, 0, 64, 0.2, 0.0, true}}},
                      PushedRowsCase{"two modulators holding their levels",
                                     {{2, 0, 64, 0.2, 0.0, true}, {2, 0, 64, -0.05, 0.0, true}}},
                      PushedRowsCase{"held levels of two stretches apart",
                                     {{2, 0, 32, 0.1, 0.0, true}, {2, 32, 32, 0.3, 0.0, true}}},
                      PushedRowsCase{"a held level, then a moving one",
                                     {{2, 0, 64, 0.2, 0.0, true}, {2, 0, 64, 0.0, 0.001, true}}},
                      PushedRowsCase{"a held level over a carry from the block before",
                                     {{1, 0, 65, 0.05, 0.0, true}, {2, 0, 64, 0.2, 0.0, true}}},
                      PushedRowsCase{"a held level over part of the block, the rest unpushed",
                                     {{2, 0, 40, 0.2, 0.0, true}}},
                      PushedRowsCase{"a moving level", {{2, 0, 64, 0.1, 0.002, false}}}));

struct LastFrameCase {
    const char* what;
    int64_t rampFrames; ///< a ramp of that many frames starts with the block (none: -1)
    bool pushed;        ///< modulation pushed at every frame, apart in every voice
    int frames;
};

void PrintTo(const LastFrameCase& c, std::ostream* os) {
    *os << c.what;
}

class LastFrameAloneTest : public ::testing::TestWithParam<LastFrameCase> {};

/// A per-voice parameter whose block rows nobody reads maps its last frame alone: it must end
/// with the values, and go on with the ramp, of a twin updated frame by frame.
TEST_P(LastFrameAloneTest, EndsAndGoesOnAsFrameByFrameUpdates) {
    const LastFrameCase& c = GetParam();
    std::array<double, 8> blockValues{}, frameValues{};
    KernelParameter block, frame;
    // Both twins get the same binding, voice count, settling update, optional ramp and pushes, so
    // any difference comes from updateBlock alone.
    for (auto [p, values] : {std::pair{&block, &blockValues}, std::pair{&frame, &frameValues}}) {
        p->bindPerVoice(*values, ParameterScalingCurve::cubeRoot, true, 1e-6, 20.0, 0.5);
        p->setVoiceCount(8);
        p->enableModulationBlock();
        p->update8(0);
        if (c.rampFrames >= 0) p->setRampTarget(0.9, c.rampFrames);
        if (c.pushed) {
            std::array<std::array<double, 8>, 64> out;
            // Values rise 0.004 per frame and fall 0.01 per voice, so no row is alike and the
            // block's rows must vary.
            for (int f = 0; f < c.frames; ++f)
                for (int v = 0; v < 8; ++v) out[f][v] = 0.004 * f - 0.01 * v;
            const std::array<double, 8> amounts{1, 1, 1, 1, 1, 1, 1, 1};
            p->addModulationRows<8>(2, 0, c.frames, out.data(), amounts, false);
        }
    }
    RenderBlock b;
    b.frames = c.frames;
    // b.frames may be shorter than the 64-frame engine block, as in the 17-frame case.
    b.engineFrames = 64;
    b.engineBlock = 2;
    std::array<std::array<double, 8>, 64> rows;
    bool changed = false;
    // Copied before the block update, which writes into blockValues.
    const std::array<double, 8> start = blockValues;
    // rows is handed in but never inspected afterwards; only blockValues, changed and the updates
    // that follow are compared.
    block.updateBlock<8>(b, 0, rows.data(), changed, false);
    for (int f = 0; f < c.frames; ++f) {
        frame.takeModulationFrame(2, f);
        frame.update8(0);
    }
    using Bits = std::array<uint64_t, 8>;
    // changed must be true exactly when the block moved some voice's bits away from where they
    // started.
    EXPECT_EQ(changed, std::bit_cast<Bits>(start) != std::bit_cast<Bits>(frameValues));
    // 81 further updates compare both values and needsUpdate at each step, so a ramp left running
    // after the block must continue in the same steps as the twin's.
    for (int f = 0; f <= 80; ++f) {
        for (int v = 0; v < 8; ++v)
            ASSERT_EQ(std::bit_cast<uint64_t>(blockValues[v]),
                      std::bit_cast<uint64_t>(frameValues[v]))
                << "frame " << f << " after the block, voice " << v;
        ASSERT_EQ(block.needsUpdate, frame.needsUpdate) << "frame " << f << " after the block";
        block.update8(0);
        frame.update8(0);
    }
}

// Ramp lengths of 20, 63, 64, 100 and 200 put the ramp's end inside the 64-frame block, on its
// last frame, on the frame after, and well past it.
INSTANTIATE_TEST_SUITE_P(
    Updates, LastFrameAloneTest,
    ::testing::Values(LastFrameCase{"modulation alone", -1, true, 64},
                      LastFrameCase{"modulation over a ramp that runs on", 200, true, 64},
                      LastFrameCase{"modulation over a ramp that ends inside", 20, true, 64},
                      LastFrameCase{"a ramp that runs on", 100, false, 64},
                      LastFrameCase{"a ramp ending on the last frame", 63, false, 64},
                      LastFrameCase{"a ramp ending on the frame after", 64, false, 64},
                      LastFrameCase{"a short block under a ramp", 30, true, 17}));

} // namespace
} // namespace vemo
