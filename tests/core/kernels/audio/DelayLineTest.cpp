#include "core/kernels/audio/DelayLine.h"
#include "core/engine/TargetClones.h"
#include "core/kernels/audio/OnePoleFilter.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace vemo {
namespace {

/// Feeds 1, 2, 3, ... into a fresh line and returns what it reads.
std::vector<double> rampThrough(DelayLine& line, int n) {
    std::vector<double> out;
    for (int i = 1; i <= n; ++i) {
        line.process(double(i));
        out.push_back(line.output);
    }
    return out;
}

TEST(DelayLineTest, WholeDelaysReturnTheSampleWrittenThatManyCallsEarlier) {
    DelayLine line;
    line.resize(8);
    line.delay = 0.0;
    EXPECT_EQ(rampThrough(line, 3), (std::vector<double>{1, 2, 3})) << "delay 0 is the input";

    line.clear();
    line.delay = 3.0;
    EXPECT_EQ(rampThrough(line, 6), (std::vector<double>{0, 0, 0, 1, 2, 3}));
}

TEST(DelayLineTest, FractionalDelayInterpolatesBetweenTheNeighbours) {
    DelayLine line;
    line.resize(8);
    line.delay = 1.25;
    const std::vector<double> x = {0.3, -1.0, 2.5, 0.75, -0.5, 4.0};
    for (std::size_t n = 0; n < x.size(); ++n) {
        line.process(x[n]);
        const double older = n >= 2 ? x[n - 2] : 0.0;
        const double newer = n >= 1 ? x[n - 1] : 0.0;
        EXPECT_NEAR(line.output, 0.25 * older + 0.75 * newer, 1e-15) << "n = " << n;
    }
}

TEST(DelayLineTest, TheMaximumDelayReadsTheOldestSampleStillHeld) {
    DelayLine line;
    line.resize(4);
    EXPECT_EQ(line.size, 5) << "a line resized to N holds N + 1 samples";
    EXPECT_EQ(line.maxDelay(), 4.0);
    line.delay = 4.0;
    EXPECT_EQ(rampThrough(line, 7), (std::vector<double>{0, 0, 0, 0, 1, 2, 3}));
    line.delay = 100.0; // beyond the buffer: clamped, never read out of bounds
    line.process(8.0);
    EXPECT_EQ(line.output, 4.0);
}

TEST(DelayLineTest, AnUnsizedLineReadsSilence) {
    DelayLine line;
    line.delay = 2.0;
    line.process(1.0);
    EXPECT_EQ(line.output, 0.0);
}

TEST(DelayLineTest, TheGlideApproachesANewDelayExponentially) {
    DelayLine line;
    line.resize(1000);
    const double x = 0.9;
    line.setGlide(x);
    line.delay = 0.0;
    line.clear(); // the glide starts from the delay held at the clear
    line.delay = 100.0;
    line.process(0.0);
    EXPECT_NEAR(line.smoothedDelay, (1.0 - x) * 100.0, 1e-12);
    line.process(0.0);
    EXPECT_NEAR(line.smoothedDelay, (1.0 - x * x) * 100.0, 1e-12);
    for (int i = 0; i < 400; ++i) line.process(0.0);
    EXPECT_NEAR(line.smoothedDelay, 100.0, 1e-9);
}

TEST(DelayLineTest, ClearSilencesWhatWasWritten) {
    DelayLine line;
    line.resize(4);
    line.delay = 2.0;
    rampThrough(line, 4);
    line.clear();
    EXPECT_EQ(rampThrough(line, 3), (std::vector<double>{0, 0, 1}));
}

TEST(DelayLinesFourTest, EachLaneGivesTheBitsOfASingleLine) {
    // Swept, whole, zero, negative, too long and NaN delays over several wraps of the buffer,
    // including a clear in the middle and an unsized start.
    constexpr int maxDelay = 37;
    std::array<DelayLine, 4> singles;
    DelayLines4 lines;
    for (int lane = 0; lane < 4; ++lane) {
        singles[std::size_t(lane)].process(1.0);
        EXPECT_EQ(singles[std::size_t(lane)].output, 0.0);
    }
    lines.process(double4{1.0, 1.0, 1.0, 1.0});
    EXPECT_TRUE(lines.output[0] == 0.0 && lines.output[3] == 0.0);
    for (DelayLine& line : singles) line.resize(maxDelay);
    lines.resize(maxDelay);
    for (int n = 0; n < 400; ++n) {
        if (n == 250) {
            for (DelayLine& line : singles) line.clear();
            lines.clear();
        }
        const double t = 0.037 * double(n);
        const double4 d = {18.0 + 17.5 * std::sin(t), double(n % 41),
                           n % 3 == 0 ? 0.0 : -1.5 + 45.0 * std::sin(0.31 * t),
                           n % 50 == 7 ? std::nan("") : 36.999 + std::cos(3.0 * t)};
        const double4 x = {std::sin(1.3 * t), std::cos(0.7 * t), double(n), 1.0 / (1.0 + n)};
        lines.delay = d;
        lines.process(x);
        for (int lane = 0; lane < 4; ++lane) {
            DelayLine& line = singles[std::size_t(lane)];
            line.delay = d[lane];
            line.process(x[lane]);
            ASSERT_EQ(std::bit_cast<uint64_t>(lines.output[lane]),
                      std::bit_cast<uint64_t>(line.output))
                << "sample " << n << ", lane " << lane;
        }
    }
}

/// A hot loop cloned for AVX as the kernels' are, calling the lines through a pointer the
/// compiler cannot see through: the call stays out of line in every build, as every call does in
/// an unoptimised one, and reaches the one copy of `process` compiled for plain x86-64.
decltype(&DelayLines4::process) volatile processOutOfLine = &DelayLines4::process;

constexpr double4 laneScales = {1.0, 10.0, 100.0, 1000.0};

/// Feeds 1, 2, 3, ... times each lane's scale and returns what the lines read.
VEMO_AVX_CLONES void rampThroughOutOfLine(DelayLines4& lines, double4* out, int n) {
    for (int i = 0; i < n; ++i) {
        (lines.*processOutOfLine)(double(i + 1) * laneScales);
        out[i] = lines.output;
    }
}

TEST(DelayLinesFourTest, ACallThatStaysOutOfLineInAnAVXCloneDelaysEachLane) {
    // Lane k is delayed by k samples. On a processor without AVX the plain clone runs and the
    // test passes either way.
    constexpr int n = 6;
    DelayLines4 lines;
    lines.resize(4);
    lines.delay = double4{0.0, 1.0, 2.0, 3.0};
    std::array<double4, n> out{};
    rampThroughOutOfLine(lines, out.data(), n);
    for (int i = 0; i < n; ++i) {
        for (int lane = 0; lane < 4; ++lane) {
            const double expected = i >= lane ? double(i - lane + 1) * laneScales[lane] : 0.0;
            EXPECT_EQ(out[std::size_t(i)][lane], expected) << "sample " << i << ", lane " << lane;
        }
    }
}

/// Gain of a filter for a constant input (DC) or an alternating one (Nyquist), once settled.
double settledGain(OnePoleFilter filter, bool alternating) {
    double y = 0.0;
    for (int n = 0; n < 20000; ++n) {
        const double x = alternating && (n & 1) ? -1.0 : 1.0;
        y = filter.process(double2{x, x})[0] * x;
    }
    return y;
}

TEST(OnePoleFilterTest, LowPassKeepsDCAndHighPassRemovesIt) {
    for (double cutoff : {19.5, 1000.0, 15000.0, 23000.0}) {
        OnePoleFilter low(OnePoleFilterType::lowPass);
        low.cutoff = double2{cutoff, cutoff};
        low.reset(48000.0);
        OnePoleFilter high(OnePoleFilterType::highPass);
        high.cutoff = double2{cutoff, cutoff};
        high.reset(48000.0);
        EXPECT_NEAR(settledGain(low, false), 1.0, 1e-9) << cutoff;
        EXPECT_NEAR(settledGain(high, false), 0.0, 1e-9) << cutoff;
        EXPECT_NEAR(settledGain(high, true), 1.0, 1e-9) << "unity at Nyquist, " << cutoff;
        EXPECT_LT(std::fabs(low.a1[0]), 1.0) << "stable at " << cutoff;
    }
}

TEST(OnePoleFilterTest, TheCutoffIsThreeDecibelsDown) {
    const double rate = 48000.0, cutoff = 1000.0;
    for (OnePoleFilterType type : {OnePoleFilterType::lowPass, OnePoleFilterType::highPass}) {
        OnePoleFilter f(type);
        f.cutoff = double2{cutoff, 4000.0};
        f.reset(rate);
        double s = 0.0, c = 0.0;
        for (int n = 0; n < 96000; ++n) {
            const double y = f.process(double2{sinpi(2.0 * cutoff * n / rate), 0.0})[0];
            if (n >= 48000) {
                s += y * sinpi(2.0 * cutoff * n / rate);
                c += y * cospi(2.0 * cutoff * n / rate);
            }
        }
        EXPECT_NEAR(20.0 * std::log10(std::hypot(s, c) * 2.0 / 48000.0), -3.0103, 1e-3);
    }
}

TEST(OnePoleFilterTest, WithoutACoefficientUpdateItPassesItsInput) {
    OnePoleFilter f(OnePoleFilterType::highPass);
    for (double x : {0.5, -1.0, 3.0}) EXPECT_EQ(f.process(double2{x, -x})[0], x);
}

} // namespace
} // namespace vemo
