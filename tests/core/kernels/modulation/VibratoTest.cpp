#include "core/kernels/modulation/VibratoModuleKernel.h"
#include "tests/support/ParameterValues.h"
#include "tests/support/PitchLane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace vemo {
namespace {

using P = VibratoModuleParameter;
using test::noteOff;
using test::noteOn;
using test::PitchLane;
using test::setValue;

constexpr double rate = 48000.0;

struct Swing {
    double low = 1e9, high = 0.0;
    int cycles = 0; ///< rises through (or from) the centre
};

/// Watches voice v's pitch around `centre` for `samples` samples.
Swing watch(PitchLane& lane, double centre, int samples, int v = 0) {
    Swing s;
    double previous = lane.pitch(v);
    for (int n = 0; n < samples; ++n) {
        lane.play();
        const double p = lane.pitch(v);
        s.low = std::fmin(s.low, p);
        s.high = std::fmax(s.high, p);
        if (previous <= centre && p > centre) ++s.cycles;
        previous = p;
    }
    return s;
}

TEST(VibratoTest, SwingsByDepthAtTheRateStartingUpwards) {
    VibratoModuleKernel vibrato;
    PitchLane lane;
    lane.add(vibrato);
    setValue(vibrato, P::depth, 1.0);
    lane.play({noteOn(69)});
    EXPECT_EQ(lane.pitch(), 440.0) << "phase 0: no deviation";
    const Swing s = watch(lane, 440.0, static_cast<int>(rate) - 1);
    EXPECT_NEAR(s.high, 440.0 * std::exp2(1.0 / 12.0), 1e-3);
    EXPECT_NEAR(s.low, 440.0 * std::exp2(-1.0 / 12.0), 1e-3);
    EXPECT_EQ(s.cycles, 7) << "seven cycles a second";

    VibratoModuleKernel again;
    PitchLane second;
    second.add(again);
    second.play({noteOn(69)});
    second.play();
    EXPECT_GT(second.pitch(), 440.0) << "rises first";
}

TEST(VibratoTest, DepthZeroLeavesThePitchAlone) {
    VibratoModuleKernel vibrato;
    PitchLane lane;
    lane.add(vibrato);
    setValue(vibrato, P::depth, 0.0);
    lane.play({noteOn(69)});
    const Swing s = watch(lane, 440.0, 4800);
    EXPECT_EQ(s.low, 440.0);
    EXPECT_EQ(s.high, 440.0);
}

TEST(VibratoTest, SyncedRateFollowsTheTempoAndOffset) {
    struct Case {
        double offset, tempo;
        int cyclesPerSecond;
    };
    for (const Case c : {Case{1.0, 120.0, 2}, Case{2.0, 120.0, 4}, Case{1.0, 60.0, 1}}) {
        VibratoModuleKernel vibrato;
        PitchLane lane;
        lane.add(vibrato);
        lane.runner.tempo = c.tempo;
        setValue(vibrato, P::sync, 7); // "1/4"
        setValue(vibrato, P::offset, c.offset);
        lane.play({noteOn(69)});
        const Swing s = watch(lane, 440.0, 2 * static_cast<int>(rate) - 1);
        EXPECT_EQ(s.cycles, 2 * c.cyclesPerSecond) << "offset " << c.offset << " tempo " << c.tempo;
    }
}

TEST(VibratoTest, RestartsOnlyForANoteFromSilence) {
    VibratoModuleKernel vibrato;
    PitchLane lane;
    lane.add(vibrato);
    setValue(vibrato, P::depth, 1.0);
    lane.play({noteOn(69)});
    for (int n = 0; n < 1000; ++n) lane.play();
    const double running = vibrato.phase[0];
    lane.play({noteOn(71)}); // legato on the mono lane
    EXPECT_NE(lane.pitch(), 440.0 * std::exp2(2.0 / 12.0)) << "keeps running";
    EXPECT_NEAR(vibrato.phase[0], running + 7.0 / rate, 1e-9);

    lane.play({noteOff(69), noteOff(71)});
    lane.play();
    lane.play({noteOn(72)});
    EXPECT_EQ(lane.pitch(), 440.0 * std::exp2(3.0 / 12.0)) << "restarts at phase 0";
}

TEST(VibratoTest, EachNewVoiceStartsItsOwnCycle) {
    VibratoModuleKernel vibrato;
    PitchLane lane(2);
    lane.add(vibrato);
    setValue(vibrato, P::depth, 1.0);
    lane.play({noteOn(57)});
    for (int n = 0; n < 1234; ++n) lane.play();
    const double voice0 = vibrato.phase[0];
    lane.play({noteOn(69)});
    EXPECT_EQ(lane.pitch(1), 440.0);
    EXPECT_NEAR(vibrato.phase[0], voice0 + 7.0 / rate, 1e-9) << "voice 0 continues";
}

TEST(VibratoTest, PitchFactorStaysWithinTheRenderPathToleranceOfTheLibraryFunctions) {
    // One voice (the frames' factors on vectors of frames) and four voices apart (vectors of
    // voices), at the deepest setting and a shallow one: every voice's pitch within 1e-8
    // relative of 2^(depth sin(2 pi phase)) taken with the library functions.
    struct Case {
        const char* name;
        int voices;
        double depth; ///< semitones
    };
    const Case cases[] = {
        {"one voice, 48 semitones", 1, 48.0},
        {"one voice, 0.1 semitone", 1, 0.1},
        {"four voices apart, 48 semitones", 4, 48.0},
        {"four voices apart, 1 semitone", 4, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VibratoModuleKernel vibrato;
        PitchLane lane(c.voices);
        lane.add(vibrato);
        setValue(vibrato, P::rate, 5.3);
        setValue(vibrato, P::depth, c.depth);
        for (int v = 0; v < c.voices; ++v) {
            lane.play({noteOn(uint8_t(57 + 5 * v))});
            for (int n = 0; n < 1009 * (v + 1); ++n) lane.play();
        }
        const LaneVoiceState& voices = lane.runner.lane.voiceState;
        double worst = 0.0;
        for (int n = 0; n < 20000; ++n) {
            std::array<double, 8> phase = vibrato.phase;
            lane.play();
            for (int v = 0; v < c.voices; ++v) {
                const double exact =
                    voices.notePitch[v] *
                    std::exp2(c.depth / 12.0 * std::sin(2.0 * std::numbers::pi * phase[v]));
                worst = std::max(worst, std::fabs(lane.pitch(v) / exact - 1.0));
            }
        }
        EXPECT_LE(worst, 1e-8);
        if (c.voices > 1) {
            EXPECT_NE(vibrato.phase[0], vibrato.phase[1]) << "the voices run apart";
        }
    }
}

// While a lane's voices rest in step, a block hands the oscillators the sum of its pitch
// factors, worked out whole, and writes the factors themselves only where a module asks for
// them. Over hours of blocks of every length, an oscillator's phase moved on by those sums stays
// within 1e-9 of a cycle of the phase moved on by the frames' own factors summed exactly: no
// bias of the sums adds up over a long rest. The factors asked for are the frames' own.
TEST(VibratoTest, RestingBlockSumsFollowTheFramesFactorsForHours) {
    struct Case {
        double rate;  ///< Hz
        double depth; ///< semitones
        double hours;
    };
    const Case cases[] = {{5.3, 0.8, 2.0}, {5.3, 0.1, 0.25}, {0.02, 5.9, 0.25}, {20.48, 3.0, 0.25}};
    constexpr double pitch = 2093.0; // C7: phases move on fast
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rate << " Hz, " << c.depth << " semitones");
        VibratoModuleKernel vibrato;
        vibrato.setSampleRate(rate);
        vibrato.setVoiceCount(8);
        setValue(vibrato, P::rate, c.rate);
        setValue(vibrato, P::depth, c.depth);
        vibrato.reset();
        LaneVoiceState voices(ModuleLaneType::instrument);
        voices.voiceCount = 8;
        MIDIMessageVector midi;
        std::array<std::array<double, 8>, RenderBlock::maxFrames> left{}, right{}, pitchRows{};
        std::array<double, RenderBlock::maxFrames> beat{}, scale{};
        const auto frames = static_cast<int64_t>(c.hours * 3600.0 * rate);
        double phase = 0.0;       // as a resting oscillator moves it on
        long double exact = 0.0L; // by every frame's factor
        double worstSum = 0.0;
        uint32_t seed = 12345u;
        uint64_t block = 1;
        for (int64_t done = 0; done < frames; ++block) {
            // Mostly full blocks, some cut short where a display record latches.
            seed = seed * 1664525u + 1013904223u;
            const int n = (seed >> 24) < 40 ? int(1 + (seed >> 8) % 63) : RenderBlock::maxFrames;
            RenderBlock b;
            b.frames = n;
            b.engineBlock = block;
            b.engineFrames = n;
            b.left = left.data();
            b.right = right.data();
            b.pitch = pitchRows.data();
            b.beat = beat.data();
            b.startsStretch = false;
            b.pitch[0].fill(pitch);
            b.pitchSteady = true;
            b.pitchScale = scale.data();
            vibrato.processBlock(midi, voices, b);
            ASSERT_TRUE(b.pitchScaled);
            const double sum = b.pitchScaleSum;
            b.fillScale();
            long double frameSum = 0.0L;
            double highest = 0.0;
            for (int f = 0; f < n; ++f) {
                frameSum += scale[f];
                highest = std::max(highest, scale[f]);
            }
            ASSERT_EQ(b.pitchScaleLast, scale[n - 1]);
            ASSERT_GE(b.pitchScaleHighest, highest);
            worstSum = std::max(worstSum, double(std::fabs(sum - frameSum) / frameSum));
            const double moved = phase + pitch / rate * sum;
            phase = moved - std::floor(moved);
            exact += static_cast<long double>(pitch / rate) * frameSum;
            exact -= std::floor(exact);
            done += n;
        }
        const double apart = std::fabs(phase - double(exact));
        const double drift = std::min(apart, 1.0 - apart);
        std::printf("%.2f Hz, %.1f semitones, %.2f h: block sums within %.3g, phase within %.3g\n",
                    c.rate, c.depth, c.hours, worstSum, drift);
        EXPECT_LT(worstSum, 1e-9);
        EXPECT_LT(drift, 1e-9);
    }
}

} // namespace
} // namespace vemo
