/*
 * Tests an LFO kernel run in LaneRunner lanes at 48000 Hz, reading each voice's output, its phase
 * in cycles through phaseOf, and the display queue through pullMetadata. period measures the first
 * full cycle of a recording and is used to check rates from Sync, Offset and tempo. Further cases
 * shape one cycle with Waveform, Tilt, Depth and Bias, and check limited Cycles, the trigger
 * settings (0 free, 1 retrig, 2 legato), the on switch, and the display. A last case compares the
 * sine of every voice against sinpi of the phase held before each sample.
 */
#include "core/kernels/modulation/LFOModuleKernel.h"
#include "tests/core/kernels/modulation/ModulatorTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace vemo {
namespace {

using P = LFOModuleParameter;
using test::LaneRunner;
using test::noteOff;
using test::noteOn;
using test::play;
using test::record;
using test::setUI;
using test::setValue;

/// Samples between the first two rising zero crossings.
double period(const std::vector<double>& values) {
    // A cycle starts where a sample below zero is followed by one at or above zero. With fewer
    // than two such crossings the function returns 0, so a rate too slow for the recording fails
    // the check.
    std::vector<std::size_t> crossings;
    for (std::size_t i = 1; i < values.size(); ++i)
        if (values[i - 1] < 0.0 && values[i] >= 0.0) crossings.push_back(i);
    return crossings.size() >= 2 ? double(crossings[1] - crossings[0]) : 0.0;
}

struct RateCase {
    const char* name;
    int32_t sync;
    double offset;
    double tempo;
    double periodSamples; ///< at 48000 Hz
};

TEST(LFOTest, RateFollowsSyncOffsetAndTempo) {
    // With Sync 7 (a quarter note) at 120 BPM there are 2 beats a second, giving 2 Hz and 24000
    // samples per cycle. Sync 5 and 9 are a whole note and a sixteenth; Sync 0 is free-running at
    // 1 Hz.
    const RateCase cases[] = {
        {"1/4 at 120 BPM is 2 Hz", 7, 1.0, 120.0, 24000.0},
        {"Offset 2 doubles it", 7, 2.0, 120.0, 12000.0},
        {"1/4 at 60 BPM", 7, 1.0, 60.0, 48000.0},
        {"1/1 at 120 BPM", 5, 1.0, 120.0, 96000.0},
        {"1/16 at 120 BPM", 9, 1.0, 120.0, 6000.0},
        {"Free ignores tempo and offset", 0, 2.0, 60.0, 48000.0},
    };
    for (const RateCase& c : cases) {
        SCOPED_TRACE(c.name);
        LFOModuleKernel lfo;
        LaneRunner lane(ModuleLaneType::audio);
        lane.tempo = c.tempo;
        setUI(lfo, P::sync, c.sync);
        setValue(lfo, P::offset, c.offset);
        lane.add(lfo);
        // 250000 samples hold more than two cycles of the slowest case, 96000 samples.
        EXPECT_NEAR(period(record(lane, lfo, 250000)), c.periodSamples, 1.0);
    }
}

TEST(LFOTest, ATempoChangeTakesEffectWithinOneSample) {
    LFOModuleKernel lfo;
    LaneRunner lane(ModuleLaneType::audio);
    lane.add(lfo);
    lane.run(1000);
    const double before = lfo.phaseOf(0);
    lane.tempo = 240.0;
    lane.run();
    // The default quarter-note sync at 240 BPM is 4 Hz, so one sample advances the phase by
    // 4/48000 of a cycle.
    EXPECT_NEAR(lfo.phaseOf(0) - before, 4.0 / 48000.0, 1e-12) << "4 Hz at 240 BPM";
}

TEST(LFOTest, PhaseOffsetShiftsTheStart) {
    LFOModuleKernel lfo;
    LaneRunner lane(ModuleLaneType::audio);
    setUI(lfo, P::sync, 0);
    setUI(lfo, P::phase, 0.25);
    setUI(lfo, P::depth, 0.8);
    lane.add(lfo);
    lane.run();
    // A phase of 0.25 cycle puts the sine at its maximum of 1, scaled by Depth 0.8.
    EXPECT_DOUBLE_EQ(lfo.output[0], 0.8) << "sine at a quarter cycle, times Depth";
}

struct ShapeCase {
    const char* name;
    int32_t waveform;
    double tilt;
    double depth;
    double bias;
    double highFraction; ///< share of a cycle at the maximum
    double maximum;
    double minimum;
};

TEST(LFOTest, WaveformTiltDepthAndBiasShapeOneCycle) {
    const ShapeCase cases[] = {
        {"Square, Tilt 0.5: high for 75 %", LFOModuleKernel::square, 0.5, 0.5, 0.0, 0.75, 0.5,
         -0.5},
        {"Square, Tilt 0: half", LFOModuleKernel::square, 0.0, 1.0, 0.0, 0.5, 1.0, -1.0},
        {"Sine, Depth 1, Bias 1: clamped over the upper half", LFOModuleKernel::sine, 0.0, 1.0, 1.0,
         0.5, 1.0, 0.0},
        {"Triangle, Tilt 0", LFOModuleKernel::triangle, 0.0, 1.0, 0.0, 0.0, 1.0, -1.0},
        {"Triangle, Tilt 1: rising ramp", LFOModuleKernel::triangle, 1.0, 1.0, 0.0, 0.0, 1.0, -1.0},
        {"Triangle, Tilt -1: falling ramp", LFOModuleKernel::triangle, -1.0, 1.0, 0.0, 0.0, 1.0,
         -1.0},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        LFOModuleKernel lfo;
        LaneRunner lane(ModuleLaneType::audio);
        setUI(lfo, P::sync, 0); // 1 Hz: one cycle is 48000 samples
        setUI(lfo, P::waveform, c.waveform);
        // Tilt and Bias map -1..1 onto the 0..1 UI range in the same way as elsewhere: 0.5 × value
        // + 0.5.
        setUI(lfo, P::tilt, 0.5 * c.tilt + 0.5);
        setUI(lfo, P::depth, c.depth);
        setUI(lfo, P::bias, 0.5 * c.bias + 0.5);
        lane.add(lfo);
        const auto cycle = record(lane, lfo, 48000);
        const auto [lo, hi] = std::minmax_element(cycle.begin(), cycle.end());
        EXPECT_NEAR(*hi, c.maximum, 1e-4);
        EXPECT_NEAR(*lo, c.minimum, 1e-4);
        // A highFraction of 0 skips the count, because triangles touch their maximum only briefly.
        if (c.highFraction > 0.0) {
            // Counts the samples exactly at the maximum; 36000 of 48000 would be the 75 % square.
            const auto high = std::count(cycle.begin(), cycle.end(), c.maximum);
            EXPECT_NEAR(double(high) / 48000.0, c.highFraction, 1e-3);
        }
        for (double v : cycle) ASSERT_LE(std::fabs(v), 1.0);
        // Tilt ±1 turns the triangle into a ramp, so the whole recorded cycle is expected to be
        // monotonic.
        if (c.waveform == LFOModuleKernel::triangle && c.tilt != 0.0) {
            const bool rising = c.tilt > 0.0;
            EXPECT_TRUE(rising ? std::is_sorted(cycle.begin(), cycle.end())
                               : std::is_sorted(cycle.rbegin(), cycle.rend()));
        }
    }
}

TEST(LFOTest, LimitedCyclesWithRetrigRunOneCyclePerNote) {
    LFOModuleKernel lfo;
    LaneRunner lane(ModuleLaneType::audio);
    setUI(lfo, P::sync, 0);
    setUI(lfo, P::trigger, 1);
    setValue(lfo, P::cycles, 1.0);
    lane.add(lfo);

    // Waiting for the first note at the end of a cycle.
    const auto waiting = record(lane, lfo, 1000);
    // Before any note the LFO waits at the end of its cycle, holding a constant value near 0.
    EXPECT_NEAR(waiting.back(), 0.0, 1e-6);
    EXPECT_EQ(waiting.front(), waiting.back());

    play(lane, {noteOn(60)});
    EXPECT_EQ(lfo.output[0], 0.0);
    const auto cycle = record(lane, lfo, 60000);
    // A quarter and three quarters of the way through the 48000-sample cycle, the sine reaches
    // ±0.5 at the default depth.
    EXPECT_NEAR(cycle[11999], 0.5, 1e-6);
    EXPECT_NEAR(cycle[35999], -0.5, 1e-6);
    const double stopped = cycle[47999];
    EXPECT_NEAR(stopped, 0.0, 1e-3) << "stops just before the end of its cycle";
    // It stops just short of phase 1, so the last value is a tiny negative sine value.
    EXPECT_LT(stopped, 0.0);
    EXPECT_TRUE(
        std::all_of(cycle.begin() + 48000, cycle.end(), [&](double v) { return v == stopped; }));

    play(lane, {noteOff(60)});
    play(lane, {noteOn(62)});
    EXPECT_NEAR(record(lane, lfo, 12000).back(), 0.5, 1e-6) << "the next note restarts it";
}

TEST(LFOTest, CyclesBackAtTheMaximumRunWithoutLimit) {
    LFOModuleKernel lfo;
    LaneRunner lane(ModuleLaneType::audio);
    setUI(lfo, P::sync, 0);
    setValue(lfo, P::cycles, 1.0);
    lane.add(lfo);
    lane.run(50000);
    // Without retrig and with Cycles at 1, the LFO stops after its first cycle, and 50000 samples
    // is past that point.
    const double stopped = lfo.phaseOf(0);
    lane.run(100);
    EXPECT_EQ(lfo.phaseOf(0), stopped);
    // This uses setUI, not setValue: the UI maximum of Cycles removes the limit, and the phase
    // moves again.
    setUI(lfo, P::cycles, 1.0);
    lane.run(100);
    EXPECT_NE(lfo.phaseOf(0), stopped);
}

TEST(LFOTest, LegatoRestartsOnlyNotesThatStartFromSilence) {
    LFOModuleKernel lfo;
    LaneRunner lane(ModuleLaneType::instrument, 1);
    setUI(lfo, P::sync, 0);
    setUI(lfo, P::trigger, 2);
    lane.add(lfo);
    play(lane, {noteOn(60)});
    lane.run(1000);
    const double phase = lfo.phaseOf(0);
    play(lane, {noteOn(64)});
    EXPECT_GT(lfo.phaseOf(0), phase) << "an overlapping note does not restart";
    play(lane, {noteOff(60), noteOff(64)});
    lane.run(10);
    play(lane, {noteOn(67)});
    // The restart sets the phase to 0, and the note-on sample advances it by one step, 1/48000 at
    // 1 Hz.
    EXPECT_NEAR(lfo.phaseOf(0), 1.0 / 48000.0, 1e-9) << "a note after silence does";
}

TEST(LFOTest, RetrigRestartsOnlyTheVoiceOfTheNote) {
    LFOModuleKernel lfo;
    LaneRunner lane(ModuleLaneType::instrument, 4);
    setUI(lfo, P::sync, 0);
    setUI(lfo, P::trigger, 1);
    lane.add(lfo);
    play(lane, {noteOn(60)});
    lane.run(1000);
    play(lane, {noteOn(64)});
    // Voice 0 has run 1002 samples: the first note-on sample, 1000 more, and the second note-on
    // sample. Voice 1 has run only one.
    EXPECT_NEAR(lfo.phaseOf(0), 1002.0 / 48000.0, 1e-9);
    EXPECT_NEAR(lfo.phaseOf(1), 1.0 / 48000.0, 1e-9);
}

TEST(LFOTest, OffSendsZeroFreezesThePhaseAndFeedsNoDisplay) {
    LFOModuleKernel lfo;
    LaneRunner lane(ModuleLaneType::audio);
    lane.add(lfo);
    lane.run(48000);
    int shown = 0;
    while (lfo.pullMetadata(0) != nullptr) ++shown;
    // One second of running should queue about 80 display values. The loop drains them so the off
    // check below starts from an empty queue.
    EXPECT_NEAR(shown, 80, 1) << "about 80 display values a second";

    setUI(lfo, P::on, 0);
    // One sample after switching off is allowed to settle before the phase is sampled as the
    // frozen value.
    lane.run();
    const double phase = lfo.phaseOf(0);
    lane.run(2000);
    EXPECT_EQ(lfo.output[0], 0.0);
    EXPECT_EQ(lfo.phaseOf(0), phase);
    EXPECT_EQ(lfo.pullMetadata(0), nullptr);
}

TEST(LFOTest, DisplayHandsOverTheCurrentVoicesOutput) {
    LFOModuleKernel lfo;
    LaneRunner lane(ModuleLaneType::audio);
    setUI(lfo, P::sync, 0);
    setUI(lfo, P::waveform, LFOModuleKernel::square);
    lane.add(lfo);
    lane.run(2000);
    const void* shown = lfo.pullMetadata(0);
    ASSERT_NE(shown, nullptr);
    // 2000 samples into a 1 Hz square is its first half, at the default depth 0.5, and the queued
    // entry is read as a double.
    EXPECT_EQ(*static_cast<const double*>(shown), 0.5);
}

TEST(LFOTest, SineOfEveryVoiceStaysWithinAFewUnitsOfTheLibrarySine) {
    // Voices sharing one phase take one sine; voices apart take theirs on vectors of voices.
    struct Case {
        const char* name;
        int32_t trigger;
        int voices;
    };
    const Case cases[] = {
        {"free: one phase for all eight voices", 0, 8},
        {"retrig, eight voices apart", 1, 8},
        {"retrig, four voices apart", 1, 4},
        {"retrig, two voices apart", 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LFOModuleKernel lfo;
        LaneRunner lane(ModuleLaneType::instrument, c.voices);
        setUI(lfo, P::sync, 0);
        // A rate of 3.7 Hz together with note-ons staggered by 997 + 131v samples leaves retrig
        // voices at unrelated phases.
        setValue(lfo, P::rate, 3.7);
        setUI(lfo, P::trigger, c.trigger);
        setValue(lfo, P::depth, 1.0);
        lane.add(lfo);
        for (int v = 0; v < c.voices; ++v) {
            play(lane, {noteOn(uint8_t(60 + v))});
            lane.run(997 + 131 * v);
        }
        double worst = 0.0;
        for (int i = 0; i < 20000; ++i) {
            // Sized for the largest case of eight voices. Each phi is that voice's phase plus its
            // shift, wrapped into [0, 1) before the sample is run.
            std::array<double, 8> phi{};
            for (int v = 0; v < c.voices; ++v) {
                phi[v] = lfo.phaseOf(v) + lfo.phaseShift[v];
                phi[v] -= std::floor(phi[v]);
            }
            lane.run();
            for (int v = 0; v < c.voices; ++v)
                worst = std::max(worst, std::fabs(lfo.output[v] - sinpi(2.0 * phi[v])));
        }
        EXPECT_LE(worst, 1e-15);
        if (c.trigger != 0) {
            EXPECT_NE(lfo.phaseOf(0), lfo.phaseOf(1)) << "the voices run apart";
        }
    }
}

} // namespace
} // namespace vemo
