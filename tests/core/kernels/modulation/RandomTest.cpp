/*
 * Tests RandomModuleKernel: how mode and tilt shape draw(), when sync, phase and rate make it
 * draw, how smooth approaches a value, how trigger and cycles restart and stop drawing per voice,
 * and what switching off does. Seeded tests set the counter before building the kernel. The sample
 * counts take 48000 samples as one second.
 */
#include "core/engine/RandomState.h"
#include "core/kernels/modulation/RandomModuleKernel.h"
#include "tests/core/kernels/modulation/ModulatorTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vemo {
namespace {

using P = RandomModuleParameter;
using M = RandomModuleKernel::Mode;
using test::LaneRunner;
using test::noteOn;
using test::play;
using test::record;
using test::setUI;
using test::setValue;

/// Indices of the samples where the output changed.
std::vector<std::size_t> changes(const std::vector<double>& values) {
    // Starts at 1, so a draw on sample 0 is never listed. For example, {0, 0, 3, 3, 1} gives {2,
    // 4}, and fewer than two samples give none.
    std::vector<std::size_t> at;
    for (std::size_t i = 1; i < values.size(); ++i)
        if (values[i] != values[i - 1]) at.push_back(i);
    return at;
}

struct DrawCase {
    const char* name;
    M mode;
    double tilt;
    double smallest; ///< bounds of 2000 draws
    double largest;
};

TEST(RandomTest, ModesAndTiltShapeTheDraws) {
    const DrawCase cases[] = {
        {"Chance, Tilt 1", M::chance, 1.0, 1.0, 1.0},
        {"Chance, Tilt -1", M::chance, -1.0, -1.0, -1.0},
        {"Random II, Tilt -1", M::randomII, -1.0, 0.0, 0.0},
        {"Random II, Tilt 1", M::randomII, 1.0, -1.0, 1.0},
        {"Random I, Tilt 0", M::randomI, 0.0, -1.0, 1.0},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Reseeding each case keeps its draws independent of the cases before it.
        setRandomSeedCounterForTesting(3);
        RandomModuleKernel random;
        setUI(random, P::mode, c.mode);
        LaneRunner lane(ModuleLaneType::audio);
        lane.add(random);
        lane.run(); // takes the mode
        double lo = 2.0, hi = -2.0;
        for (int i = 0; i < 2000; ++i) {
            const double d = random.draw(c.tilt);
            ASSERT_TRUE(std::isfinite(d));
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
        // Chance at tilt +-1 always gives that sign, and Random II at tilt -1 always gives 0. The
        // other cases span -1...1.
        EXPECT_NEAR(lo, c.smallest, 0.01);
        EXPECT_NEAR(hi, c.largest, 0.01);
        if (c.mode == M::randomII && c.tilt == 1.0) {
            // Pushed out to +-1: every draw is +-1 within a hair.
            for (int i = 0; i < 100; ++i) EXPECT_NEAR(std::fabs(random.draw(1.0)), 1.0, 1e-6);
        }
    }
}

// For Chance, whose draws are +-1, a mean near 0.5 at tilt 0.5 means +1 comes up about three times
// in four, since p - (1 - p) = 0.5 gives p = 0.75.
TEST(RandomTest, TiltSkewsTheDistribution) {
    setRandomSeedCounterForTesting(5);
    RandomModuleKernel random;
    struct Case {
        M mode;
        double tilt;
        double meanAbove;
        double meanBelow;
    } const cases[] = {
        {M::randomI, 0.0, -0.05, 0.05}, {M::randomI, 0.8, 0.5, 1.0}, {M::randomI, -0.8, -1.0, -0.5},
        {M::chance, 0.0, -0.1, 0.1},    {M::chance, 0.5, 0.4, 0.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " tilt " << c.tilt);
        // Sets the field directly, so draw() uses the mode without a lane run.
        random.mode = c.mode;
        double sum = 0.0;
        for (int i = 0; i < 20000; ++i) sum += random.draw(c.tilt);
        const double mean = sum / 20000.0;
        EXPECT_GT(mean, c.meanAbove);
        EXPECT_LT(mean, c.meanBelow);
    }
}

TEST(RandomTest, ChanceSendsPlusOrMinusDepth) {
    RandomModuleKernel random;
    LaneRunner lane(ModuleLaneType::audio);
    setUI(random, P::mode, M::chance);
    setUI(random, P::tilt, 1.0);
    setUI(random, P::sync, 9);
    lane.add(random);
    for (double v : record(lane, random, 20000)) ASSERT_EQ(v, 0.5);
    setUI(random, P::tilt, 0.0);
    // After the tilt change, each sample must still be exactly +-0.5: with smooth at its default,
    // the output jumps straight to each value.
    for (double v : record(lane, random, 48000)) ASSERT_EQ(std::fabs(v), 0.5);
}

// setUI takes 0...1 positions mapped by 2u - 1, so tilt 0 is the -1 of the name and bias 0.8 is
// 0.6. Random II at tilt -1 draws 0, which leaves depth 0.5 times 0.6 = 0.3.
TEST(RandomTest, RandomTwoWithTiltMinusOneSendsDepthTimesBias) {
    RandomModuleKernel random;
    LaneRunner lane(ModuleLaneType::audio);
    setUI(random, P::mode, M::randomII);
    setUI(random, P::tilt, 0.0);
    setUI(random, P::bias, 0.8); // Bias 0.6
    lane.add(random);
    for (double v : record(lane, random, 30000)) ASSERT_NEAR(v, 0.5 * 0.6, 1e-12);
}

TEST(RandomTest, SixteenthsAtOneHundredTwentyBPMDrawEightTimesASecond) {
    setRandomSeedCounterForTesting(11);
    RandomModuleKernel random;
    LaneRunner lane(ModuleLaneType::audio);
    setUI(random, P::sync, 9);
    lane.add(random);
    // At the default 120 BPM a sixteenth is 6000 samples, so 96000 samples hold 16 draws.
    // changes() misses the draw on sample 0, which leaves 15.
    const auto at = changes(record(lane, random, 96000));
    ASSERT_EQ(at.size(), 15u) << "16 draws in 2 s, the first on sample 0";
    for (std::size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(double(at[i] - at[i - 1]), 6000.0, 1);
}

TEST(RandomTest, PhaseDelaysTheDrawByPartOfACycle) {
    RandomModuleKernel random;
    LaneRunner lane(ModuleLaneType::audio);
    setUI(random, P::sync, 0);
    setUI(random, P::phase, 0.5);
    lane.add(random);
    // Sync 0 at the default rate gives a 48000-sample cycle, and phase 0.5 moves each draw half a
    // cycle later, to 24000 and then 72000.
    const auto at = changes(record(lane, random, 100000));
    ASSERT_GE(at.size(), 2u);
    EXPECT_NEAR(double(at[0]), 24000.0, 1.0);
    EXPECT_NEAR(double(at[1]), 72000.0, 1.0);
}

TEST(RandomTest, SmoothApproachesEachValueWithItsTimeConstant) {
    setRandomSeedCounterForTesting(13);
    RandomModuleKernel random;
    LaneRunner lane(ModuleLaneType::audio);
    setUI(random, P::mode, M::chance);
    setUI(random, P::tilt, 1.0);
    setValue(random, P::smooth, 0.1);
    lane.add(random);
    // Smooth 0.1 s is a 4800-sample time constant. Moving from 0 toward 0.5, sample 4799 ends the
    // 4800th step, which is 1 - e^-1 of the way, about 0.316.
    const auto rise = record(lane, random, 4801);
    EXPECT_NEAR(rise[4799], 0.5 * (1.0 - std::exp(-1.0)), 1e-3) << "one time constant";
    EXPECT_LT(rise[0], 0.01);
}

TEST(RandomTest, LimitedCyclesWithRetrigDrawFromEachNoteThenHold) {
    setRandomSeedCounterForTesting(17);
    RandomModuleKernel random;
    LaneRunner lane(ModuleLaneType::audio);
    setUI(random, P::sync, 0);
    setValue(random, P::rate, 10.0); // 4800 samples a cycle
    setUI(random, P::trigger, 1);
    setValue(random, P::cycles, 4.0);
    lane.add(random);
    const auto waiting = record(lane, random, 10000);
    EXPECT_TRUE(changes(waiting).empty()) << "waits for a note, holding the value of the reset";

    play(lane, {noteOn(60)});
    const double first = random.output[0];
    EXPECT_NE(first, waiting.back()) << "draws on the restart sample";
    const auto run = record(lane, random, 30000);
    const auto at = changes(run);
    ASSERT_EQ(at.size(), 3u) << "three more cycle starts, then the count reaches 4";
    // Recording starts the sample after the restart, so changes at 4799, 9599 and 14399 are the
    // cycle starts at 4800, 9600 and 14400.
    for (std::size_t i = 0; i < at.size(); ++i)
        EXPECT_NEAR(double(at[i] + 1), 4800.0 * double(i + 1), 1.0);
}

TEST(RandomTest, RetrigRestartsOnlyTheVoiceOfTheNote) {
    setRandomSeedCounterForTesting(19);
    RandomModuleKernel random;
    LaneRunner lane(ModuleLaneType::instrument, 4);
    setUI(random, P::sync, 0);
    setUI(random, P::trigger, 1);
    setValue(random, P::cycles, 2.0);
    lane.add(random);
    lane.run(100);
    const auto before = random.output;
    play(lane, {noteOn(60)});
    EXPECT_NE(random.output[0], before[0]);
    // The note lands on voice 0, so voices 1 to 3 keep their values.
    for (int v = 1; v < 4; ++v) EXPECT_EQ(random.output[v], before[v]);
}

TEST(RandomTest, OffSendsZeroAndFeedsNoDisplay) {
    RandomModuleKernel random;
    LaneRunner lane(ModuleLaneType::audio);
    lane.add(random);
    lane.run(48000);
    int shown = 0;
    while (random.pullMetadata(0) != nullptr) ++shown;
    // The loop drains the records queued over 48000 samples, about one per 600. Because the queue
    // is empty, the null pull after switching off shows that no record was added while off.
    EXPECT_NEAR(shown, 80, 1);
    setUI(random, P::on, 0);
    lane.run(2000);
    EXPECT_EQ(random.output[0], 0.0);
    EXPECT_EQ(random.pullMetadata(0), nullptr);
}

} // namespace
} // namespace vemo
