#include "core/kernels/audio/DigitalDelayModuleKernel.h"
#include "tests/core/kernels/audio/AudioEffectTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace vemo {
namespace {

using P = DigitalDelayModuleParameter;
using Mode = DigitalDelayModuleParameterModeItem;
using Sync = DigitalDelayModuleParameterSyncItem;
using test::EffectLane;
using test::peakIndex;
using test::setValue;

constexpr double rate = 48000.0;

/// Deterministic noise in -0.5 ... 0.5.
class Noise {
public:
    double next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return double(state >> 11) * 0x1.0p-53 - 0.5;
    }

private:
    uint64_t state = 12345;
};

void wetOnly(DigitalDelayModuleKernel& k, double feedback = 0.0) {
    setValue(k, P::mix, 1.0);
    setValue(k, P::feedback, feedback);
}

struct TimeCase {
    Sync sync;
    double offset;
    double time;
    double tempo;
    double expectedSeconds;
};

TEST(DigitalDelayTest, DelayTimeFollowsSyncOffsetAndTempoAndTheEchoComesOneSampleLater) {
    const TimeCase cases[] = {
        {Sync::oneQuarter, 1.0, 0.3, 120.0, 0.5},
        {Sync::oneQuarter, 2.0, 0.3, 120.0, 1.0},
        {Sync::oneQuarter, 0.5, 0.3, 120.0, 0.25},
        {Sync::threeSixteenths, 1.0, 0.3, 90.0, 0.5},
        {Sync::whole, 1.0, 0.3, 240.0, 1.0},
        {Sync::free, 2.0, 0.3, 120.0, 0.3},  // "Free" ignores Offset
        {Sync::free, 0.5, 0.05, 60.0, 0.05}, // ... and the tempo
    };
    for (const TimeCase& c : cases) {
        DigitalDelayModuleKernel k;
        EffectLane lane(k, rate);
        lane.runner.tempo = c.tempo;
        setValue(k, P::sync, double(c.sync));
        setValue(k, P::offset, c.offset);
        setValue(k, P::time, c.time);
        wetOnly(k);
        const std::vector<StereoFrame> out = lane.impulse(std::size_t(1.2 * rate));
        const auto delay = std::size_t(std::llround(c.expectedSeconds * rate));
        EXPECT_NEAR(k.delayTimeSeconds(), c.expectedSeconds, 1e-9)
            << "sync " << int(c.sync) << " offset " << c.offset << " tempo " << c.tempo;
        EXPECT_EQ(peakIndex(out, true), delay + 1)
            << "sync " << int(c.sync) << " offset " << c.offset << " tempo " << c.tempo;
    }
}

TEST(DigitalDelayTest, QuarterNoteAt120BPMPeaksAtSample24001) {
    DigitalDelayModuleKernel k;
    EffectLane lane(k, rate);
    setValue(k, P::sync, double(Sync::oneQuarter));
    setValue(k, P::offset, 1.0);
    wetOnly(k);
    const std::vector<StereoFrame> out = lane.impulse(30000);
    EXPECT_EQ(peakIndex(out, true), 24001u);
    EXPECT_EQ(peakIndex(out, false), 24001u);
    EXPECT_EQ(out[24000].left, 0.0);
}

TEST(DigitalDelayTest, FreeWithTimeZeroEchoesThePreviousSample) {
    DigitalDelayModuleKernel k;
    EffectLane lane(k, rate);
    setValue(k, P::sync, double(Sync::free));
    setValue(k, P::time, 0.0);
    wetOnly(k);
    const std::vector<StereoFrame> out = lane.impulse(10);
    EXPECT_EQ(peakIndex(out, true), 1u);
}

struct PingCase {
    Mode mode;
    bool impulseLeft;
    bool firstEchoLeft;
};

TEST(DigitalDelayTest, PingPongEchoesAlternateStartingOnTheNamedSide) {
    const PingCase cases[] = {
        {Mode::pingL, true, true},
        {Mode::pingL, false, true}, // the summed input enters the named side only
        {Mode::pingR, true, false},
        {Mode::pingR, false, false},
    };
    const double seconds = 0.01;
    const auto d = std::size_t(seconds * rate);
    for (const PingCase& c : cases) {
        DigitalDelayModuleKernel k;
        EffectLane lane(k, rate);
        setValue(k, P::mode, double(c.mode));
        setValue(k, P::sync, double(Sync::free));
        setValue(k, P::time, seconds);
        wetOnly(k);
        std::vector<StereoFrame> out;
        out.push_back(lane.run(c.impulseLeft ? 1.0 : 0.0, c.impulseLeft ? 0.0 : 1.0));
        for (int n = 1; n < 2000; ++n) out.push_back(lane.run(0.0));
        const bool first = c.firstEchoLeft;
        EXPECT_EQ(peakIndex(out, first), d + 1) << "mode " << int(c.mode);
        EXPECT_EQ(peakIndex(out, !first), 2 * (d + 1)) << "mode " << int(c.mode);
        // With Feedback 0 there is no third echo (only the low cut's faint tail).
        double late = 0.0;
        for (std::size_t n = 3 * (d + 1) - 5; n < out.size(); ++n)
            late = std::max({late, std::fabs(out[n].left), std::fabs(out[n].right)});
        EXPECT_LT(late, 1e-3) << "mode " << int(c.mode);
    }
}

TEST(DigitalDelayTest, StereoModeKeepsTheSidesApart) {
    DigitalDelayModuleKernel k;
    EffectLane lane(k, rate);
    setValue(k, P::sync, double(Sync::free));
    setValue(k, P::time, 0.01);
    wetOnly(k, 0.5);
    std::vector<StereoFrame> out;
    out.push_back(lane.run(1.0, 0.0));
    for (int n = 1; n < 3000; ++n) out.push_back(lane.run(0.0));
    for (const StereoFrame& f : out) ASSERT_EQ(f.right, 0.0);
    // The second echo is the first one fed back at half level.
    const std::size_t d = 480;
    EXPECT_EQ(peakIndex(out, true, 1), d + 1);
    EXPECT_EQ(peakIndex(out, true, d + 100), 2 * (d + 1));
    EXPECT_NEAR(out[2 * (d + 1)].left / out[d + 1].left, 0.5 * out[d + 1].left, 0.02);
}

TEST(DigitalDelayTest, ATimeChangeWaitsForTheWindowThenCrossfadesOverIt) {
    // Three delays fed the same noise: one changes from 0.1 s to 0.2 s, the others stay at either
    // time. With Feedback 0 all three hold the same buffer, so the outputs compare directly.
    DigitalDelayModuleKernel changing, oldTime, newTime;
    EffectLane a(changing, rate), b(oldTime, rate), c(newTime, rate);
    for (auto* k : {&changing, &oldTime, &newTime}) {
        setValue(*k, P::sync, double(Sync::free));
        setValue(*k, P::time, k == &newTime ? 0.2 : 0.1);
        wetOnly(*k);
    }
    Noise noise;
    const std::size_t window = 4800; // 100 ms
    const std::size_t changeAt = 2 * (window + 1) + 1234;
    std::vector<double> out, outOld, outNew;
    for (std::size_t n = 0; n < changeAt + 4 * window; ++n) {
        if (n == changeAt) setValue(changing, P::time, 0.2);
        const double x = noise.next();
        out.push_back(a.run(x).left);
        outOld.push_back(b.run(x).left);
        outNew.push_back(c.run(x).left);
    }
    std::size_t firstChange = changeAt;
    while (firstChange < out.size() && out[firstChange] == outOld[firstChange]) ++firstChange;
    EXPECT_GT(firstChange, changeAt);
    EXPECT_LE(firstChange, changeAt + window + 1) << "the new time waits at most 100 ms";

    // Half way through the crossfade both echoes are heard at about half level.
    const std::size_t middle = firstChange + window / 2;
    double error = 0.0, level = 0.0;
    for (std::size_t n = middle - 50; n < middle + 50; ++n) {
        error += std::fabs(out[n] - 0.5 * (outOld[n] + outNew[n]));
        level += std::fabs(outOld[n]);
    }
    EXPECT_LT(error, 0.05 * level);

    // After one window only the new time is heard (once the low cut's memory of the crossfade
    // has died away).
    for (std::size_t n = firstChange + window + 6000; n < out.size(); ++n)
        ASSERT_NEAR(out[n], outNew[n], 1e-6) << "n = " << n;
}

TEST(DigitalDelayTest, LoopValuesAtOrBelowTheFlushLevelAreStoredAsZero) {
    struct Case {
        double input;
        bool heard;
    };
    for (const Case& c : {Case{1e-8, false}, Case{-5e-9, false}, Case{2e-8, true}}) {
        DigitalDelayModuleKernel k;
        EffectLane lane(k, rate);
        setValue(k, P::sync, double(Sync::free));
        setValue(k, P::time, 0.001);
        wetOnly(k, 0.9);
        double loudest = 0.0;
        for (int n = 0; n < 2000; ++n)
            loudest = std::max(loudest, std::fabs(lane.run(c.input).left));
        if (c.heard)
            EXPECT_GT(loudest, 0.0) << c.input;
        else
            EXPECT_EQ(loudest, 0.0) << c.input;
    }
}

TEST(DigitalDelayTest, ADecayingLoopEndsInExactZeros) {
    DigitalDelayModuleKernel k;
    EffectLane lane(k, rate);
    setValue(k, P::sync, double(Sync::free));
    setValue(k, P::time, 0.001);
    wetOnly(k, 0.5);
    lane.impulse(48000);
    // What the loop stored over the last 1000 samples (older frames still hold the impulse).
    for (int32_t age = 0; age < 1000; ++age) {
        const std::size_t frame = std::size_t(k.writeIndex - age);
        ASSERT_EQ(k.buffer[2 * frame], 0.0) << age;
        ASSERT_EQ(k.buffer[2 * frame + 1], 0.0) << age;
    }
}

/// Pulls the clip flag after each of `windows` windows of silence that follow an impulse.
std::vector<uint8_t> clipFlags(double feedback, double impulse, int windows) {
    DigitalDelayModuleKernel k;
    EffectLane lane(k, rate);
    setValue(k, P::sync, double(Sync::free));
    setValue(k, P::time, 0.01);
    wetOnly(k, feedback);
    std::vector<uint8_t> flags;
    lane.run(impulse);
    for (int w = 0; w < windows; ++w) {
        lane.settle(4801);
        flags.push_back(static_cast<const DigitalDelayModuleData*>(k.pullMetadata(0))->clipped);
    }
    return flags;
}

TEST(DigitalDelayTest, TheClipFlagRisesInWindowsWhereTheLoopHitsTwo) {
    // A tiny impulse doubles on every pass: the first windows are clean, then the loop reaches
    // +-2 and every later window has clipped.
    const std::vector<uint8_t> growing = clipFlags(2.0, 1e-6, 12);
    EXPECT_EQ(growing.front(), 0);
    EXPECT_EQ(growing.back(), 1);
    const auto firstClip = std::find(growing.begin(), growing.end(), 1);
    EXPECT_TRUE(std::all_of(firstClip, growing.end(), [](uint8_t f) { return f == 1; }));

    const std::vector<uint8_t> tame = clipFlags(1.0, 0.9, 6);
    for (uint8_t f : tame) EXPECT_EQ(f, 0);
}

TEST(DigitalDelayTest, WithFeedbackTwoTheLoopStaysBounded) {
    DigitalDelayModuleKernel k;
    EffectLane lane(k, rate);
    setValue(k, P::sync, double(Sync::free));
    setValue(k, P::time, 0.0005);
    wetOnly(k, 2.0);
    lane.run(1.0);
    double loudest = 0.0;
    for (int n = 0; n < 10 * 48000; ++n) loudest = std::max(loudest, std::fabs(lane.run(0.0).left));
    EXPECT_GT(loudest, 1.5);
    // The clip holds the loop at +-2; the filters after it can overshoot the edges a little.
    EXPECT_LT(loudest, 8.0);
}

TEST(DigitalDelayTest, MixZeroLeavesTheSignalAlone) {
    DigitalDelayModuleKernel k;
    EffectLane lane(k, rate);
    setValue(k, P::sync, double(Sync::free));
    setValue(k, P::time, 0.01);
    setValue(k, P::mix, 0.0);
    Noise noise;
    for (int n = 0; n < 2000; ++n) {
        const double x = noise.next(), y = noise.next();
        const StereoFrame out = lane.run(x, y);
        ASSERT_EQ(out.left, x);
        ASSERT_EQ(out.right, y);
    }
}

TEST(DigitalDelayTest, OffPassesTheSignalAndKeepsTheEchoesForLater) {
    DigitalDelayModuleKernel k;
    EffectLane lane(k, rate);
    setValue(k, P::sync, double(Sync::free));
    setValue(k, P::time, 0.01);
    wetOnly(k);
    lane.run(1.0);
    setValue(k, P::on, 0.0);
    Noise noise;
    for (int n = 0; n < 200; ++n) {
        const double x = noise.next();
        ASSERT_EQ(lane.run(x).left, x);
    }
    setValue(k, P::on, 1.0);
    // While off the buffer stood still: the echo comes 481 processed samples after the impulse.
    const std::vector<StereoFrame> after = lane.impulse(600, 0.0, 0.0);
    EXPECT_EQ(peakIndex(after, true), 480u);
    EXPECT_GT(after[480].left, 0.5) << "the impulse stored before Off is heard";
}

TEST(DigitalDelayTest, AResetEmptiesTheWholeBuffer) {
    // After more than 12 s every frame holds audio: a reset must leave no stale echo anywhere.
    DigitalDelayModuleKernel k;
    EffectLane lane(k, rate);
    setValue(k, P::sync, double(Sync::free));
    setValue(k, P::time, 1.0);
    Noise noise;
    for (int n = 0; n < int(12.5 * rate); ++n) lane.run(noise.next());
    k.reset();
    for (int n = 0; n < int(1.2 * rate); ++n) ASSERT_EQ(lane.run(0.0).left, 0.0) << n;
}

TEST(DigitalDelayTest, TheLongestSyncedTimeFitsAfterARateChange) {
    // A whole note at 40 BPM times Offset 2: 12 s, after moving from 48 kHz to 96 kHz.
    DigitalDelayModuleKernel k;
    EffectLane lane(k, rate);
    const double newRate = 96000.0;
    k.allocateResources(newRate);
    k.setSampleRate(newRate);
    lane.runner.rate = newRate;
    lane.runner.tempo = 40.0;
    setValue(k, P::sync, double(Sync::whole));
    setValue(k, P::offset, 2.0);
    wetOnly(k);
    lane.run(1.0);
    const auto echo = std::size_t(12.0 * newRate) + 1;
    for (std::size_t n = 1; n < echo; ++n) ASSERT_EQ(lane.run(0.0).left, 0.0) << n;
    EXPECT_GT(lane.run(0.0).left, 0.3) << "the echo, softened by the high cut";
}

} // namespace
} // namespace vemo
