/*
 * Tests SimpleLFOModuleKernel: waveform values across a free 1 Hz cycle of 48000 samples,
 * tempo-synced periods, per-voice random hold and glide, note handling, and switching off. Bipolar
 * waveforms send -0.5...0.5 and unipolar ones 0...1, while the display value is always in 0...1,
 * with the bipolar ones raised by 0.5. display() publishes a record and reads it back.
 */
#include "core/engine/RandomState.h"
#include "core/kernels/modulation/SimpleLFOModuleKernel.h"
#include "tests/core/kernels/modulation/ModulatorTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace vemo {
namespace {

using P = SimpleLFOModuleParameter;
using W = SimpleLFOModuleKernel::Waveform;
using test::LaneRunner;
using test::noteOn;
using test::play;
using test::record;
using test::setUI;
using test::setValue;

double display(SimpleLFOModuleKernel& lfo) {
    lfo.publishMetadata();
    const void* shown = lfo.pullMetadata(0);
    EXPECT_NE(shown, nullptr);
    // A missing record fails the expectation above and yields NaN, so later comparisons fail
    // instead of reading through null.
    return shown != nullptr ? *static_cast<const double*>(shown) : NAN;
}

TEST(SimpleLFOTest, FreeSineAtOneHertz) {
    SimpleLFOModuleKernel lfo;
    LaneRunner lane(ModuleLaneType::audio);
    setUI(lfo, P::sync, 0);
    lane.add(lfo);
    lane.run();
    EXPECT_EQ(lfo.output[0], 0.0);
    EXPECT_EQ(display(lfo), 0.5);
    lane.run(11999);
    // Runs of 1 + 11999 + 1 samples leave the output at sample 12000.
    lane.run();
    EXPECT_NEAR(lfo.output[0], 0.5, 1e-12) << "sample 12000 is a quarter cycle";
    EXPECT_NEAR(display(lfo), 1.0, 1e-12);
}

struct ShapeCase {
    W waveform;
    double values[4]; ///< at a quarter, half (just past), three quarters of a cycle, and 0
    bool unipolar;
};

TEST(SimpleLFOTest, WaveformsOverOneCycle) {
    const ShapeCase cases[] = {
        {W::sine, {0.5, 0.0, -0.5, 0.0}, false},     {W::triangle, {0.5, 0.0, -0.5, 0.0}, false},
        {W::square, {0.5, -0.5, -0.5, 0.5}, false},  {W::saw, {0.25, -0.5, -0.25, 0.0}, false},
        {W::cosine, {0.5, 1.0, 0.5, 0.0}, true},     {W::peak, {0.5, 1.0, 0.5, 0.0}, true},
        {W::step, {0.0, 1.0, 1.0, 0.0}, true},       {W::rampUp, {0.25, 0.5, 0.75, 0.0}, true},
        {W::rampDown, {0.75, 0.5, 0.25, 1.0}, true},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "waveform " << c.waveform);
        SimpleLFOModuleKernel lfo;
        LaneRunner lane(ModuleLaneType::audio);
        setUI(lfo, P::sync, 0);
        setUI(lfo, P::waveform, c.waveform);
        lane.add(lfo);
        // Saw rises from 0 to 0.5 over the first half and then jumps to -0.5, so it reads 0.25,
        // -0.5 and -0.25. Step is 0 for the first half and 1 after it.
        const auto cycle = record(lane, lfo, 48000);
        // Tolerance: the phase at sample 24001 lies 2e-5 past one half.
        EXPECT_NEAR(cycle[12000], c.values[0], 1e-4);
        EXPECT_NEAR(cycle[24001], c.values[1], 1e-4);
        EXPECT_NEAR(cycle[36000], c.values[2], 1e-4);
        EXPECT_NEAR(cycle[0], c.values[3], 1e-12);
        const double offset = c.unipolar ? 0.0 : 0.5;
        // The display follows the last sample processed, here cycle.back().
        EXPECT_DOUBLE_EQ(display(lfo), cycle.back() + offset) << "display in 0...1";
        for (double v : cycle) {
            ASSERT_GE(v + offset, 0.0);
            ASSERT_LE(v + offset, 1.0);
        }
    }
}

// Sync stays at its default, so the ramp follows 120 BPM: offset 1 gives a 24000-sample period,
// offset 0.5 doubles it and offset 2 halves it.
TEST(SimpleLFOTest, SyncedRateFollowsTempoAndOffset) {
    struct Case {
        double offset;
        std::size_t period;
    } const cases[] = {{1.0, 24000}, {0.5, 48000}, {2.0, 12000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        SimpleLFOModuleKernel lfo;
        LaneRunner lane(ModuleLaneType::audio);
        setUI(lfo, P::waveform, W::rampUp);
        setValue(lfo, P::offset, c.offset);
        lane.add(lfo);
        const auto ramp = record(lane, lfo, c.period + 10);
        EXPECT_NEAR(ramp[c.period - 1], 1.0, 1e-3);
        EXPECT_NEAR(ramp[c.period + 1], 0.0, 1e-3) << "wrapped after one period";
    }
}

TEST(SimpleLFOTest, RandomHoldKeepsOneValuePerVoiceAndDrawsOnItsNotes) {
    setRandomSeedCounterForTesting(42);
    SimpleLFOModuleKernel lfo;
    LaneRunner lane(ModuleLaneType::instrument, 4);
    setUI(lfo, P::sync, 0);
    setUI(lfo, P::waveform, W::randomHold);
    lane.add(lfo);
    lane.run(1000);
    std::set<double> held;
    for (int v = 0; v < 4; ++v) {
        EXPECT_GE(lfo.output[v], -0.5);
        EXPECT_LT(lfo.output[v], 0.5);
        held.insert(lfo.output[v]);
    }
    // Each voice draws its own value in -0.5...0.5 on the lane's first cycle, and the set only
    // reaches four entries if all four values differ.
    EXPECT_EQ(held.size(), 4u) << "each voice draws its own value";

    const auto before = lfo.output;
    lane.run(100);
    EXPECT_EQ(lfo.output, before) << "values hold through the cycle";
    play(lane, {noteOn(60)});
    EXPECT_NE(lfo.output[0], before[0]) << "a note-on restarts its voice and draws at once";
    for (int v = 1; v < 4; ++v) EXPECT_EQ(lfo.output[v], before[v]);

    // A new value at the start of each of its cycles.
    const auto noted = lfo.output[0];
    const auto cycle = record(lane, lfo, 48010);
    EXPECT_EQ(cycle[47990], noted);
    // The recording starts just after the note, so voice 0's next cycle start lands near index
    // 47999. Index 47990 still holds the noted value and 48005 has a new draw.
    EXPECT_NE(cycle[48005], noted);
}

TEST(SimpleLFOTest, RandomGlideReachesItsTargetAtTheEndOfTheCycle) {
    setRandomSeedCounterForTesting(7);
    SimpleLFOModuleKernel lfo;
    LaneRunner lane(ModuleLaneType::audio);
    setUI(lfo, P::sync, 0);
    setUI(lfo, P::waveform, W::randomGlide);
    lane.add(lfo);
    const auto first = record(lane, lfo, 48000 * 3);
    for (int cycle = 1; cycle < 3; ++cycle) {
        // A straight line: equal steps through the cycle.
        const std::size_t start = std::size_t(cycle) * 48000;
        const double step = first[start + 100] - first[start + 99];
        // Equal steps early and late in cycles 1 and 2 show that the glide is a straight line.
        EXPECT_NEAR(first[start + 30000] - first[start + 29999], step, 1e-12);
    }
    // Each glide ends on its target, where the next one starts: no jump anywhere, not even at
    // the cycle starts (a step is at most 1 / 48000 of the range).
    for (std::size_t i = 1; i < first.size(); ++i)
        ASSERT_LE(std::fabs(first[i] - first[i - 1]), 3.0 / 48000.0) << i;
    for (double v : first) ASSERT_LE(std::fabs(v), 0.5);
}

TEST(SimpleLFOTest, NoteOnsOfOtherLanesChangeNothing) {
    SimpleLFOModuleKernel lfo;
    LaneRunner lane(ModuleLaneType::audio);
    setUI(lfo, P::sync, 0);
    setUI(lfo, P::waveform, W::rampUp);
    lane.add(lfo);
    lane.run(1000);
    play(lane, {noteOn(60)});
    // This is the output at sample 1000 of an unbroken 1 Hz ramp; a restart on the note would have
    // brought it back near 0.
    EXPECT_NEAR(lfo.output[0], 1000.0 / 48000.0, 1e-9);
}

TEST(SimpleLFOTest, OffSendsZeroAndTheDisplayKeepsItsOffset) {
    SimpleLFOModuleKernel lfo;
    LaneRunner lane(ModuleLaneType::audio);
    lane.add(lfo);
    lane.run(1000);
    setUI(lfo, P::on, 0);
    lane.run(10);
    EXPECT_EQ(lfo.output[0], 0.0);
    // The zero output still shows at 0.5, the middle of the display range.
    EXPECT_EQ(display(lfo), 0.5);
}

} // namespace
} // namespace vemo
