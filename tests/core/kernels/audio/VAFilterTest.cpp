#include "core/kernels/audio/VAFilterModuleKernel.h"
#include "tests/support/LaneRunner.h"
#include "tests/support/ParameterValues.h"
#include "tests/support/SignalMeasures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <vector>

namespace vemo {
namespace {

using P = VAFilterModuleParameter;
using Type = VAFilterModuleParameterTypeItem;
using test::LaneRunner;
using test::setValue;

struct Settings {
    Type type = Type::lowPass12A;
    double cutoff = 1000.0;
    double resonance = 0.0;
    double drive = 0.0;
};

void apply(VAFilterModuleKernel& filter, const Settings& s) {
    setValue(filter, P::type, static_cast<double>(s.type));
    setValue(filter, P::frequency, s.cutoff);
    setValue(filter, P::resonance, s.resonance);
    setValue(filter, P::drive, s.drive);
}

/// A filter alone in an Audio lane, fed sines or DC on both channels.
class FilterBench {
public:
    explicit FilterBench(const Settings& s, double rate = 48000.0)
        : runner(ModuleLaneType::audio, 1, rate) {
        runner.add(filter);
        apply(filter, s);
    }

    /// Steady-state gain for a sine of `frequency` (0: DC), read from one second after settling.
    double gain(double frequency) {
        const double rate = runner.rate;
        std::vector<double> left, right;
        for (int n = 0; n < 2 * static_cast<int>(rate); ++n) {
            const double x =
                frequency == 0.0 ? 1.0 : std::sin(2.0 * std::numbers::pi * frequency * n / rate);
            const StereoFrame y = runner.run(StereoFrame{x, x});
            if (n >= static_cast<int>(rate)) {
                left.push_back(y.left);
                right.push_back(y.right);
            }
        }
        const double l = test::toneAmplitude(left, frequency, rate);
        EXPECT_NEAR(l, test::toneAmplitude(right, frequency, rate), 1e-12) << "channels differ";
        return l;
    }

    LaneRunner runner;
    VAFilterModuleKernel filter;
};

struct GainCase {
    const char* what;
    Settings settings;
    double frequency; // Hz; 0 is DC
    double gain;
};

void PrintTo(const GainCase& c, std::ostream* os) {
    *os << c.what;
}

class VAFilterGainTest : public ::testing::TestWithParam<GainCase> {};

TEST_P(VAFilterGainTest, PassesTheExpectedLevel) {
    const GainCase& c = GetParam();
    FilterBench bench(c.settings);
    const double g = bench.gain(c.frequency);
    EXPECT_NEAR(g, c.gain, 2e-4 * std::fmax(1.0, c.gain))
        << c.what << ": " << test::decibels(g) << " dB";
}

// Each trapezoidal one-pole stage is 3 dB down at the prewarped cutoff (|H| = 1/sqrt 2), so the
// ladder outputs at the cutoff are products of 1/(1 + j) and j/(1 + j).
INSTANTIATE_TEST_SUITE_P(
    Responses, VAFilterGainTest,
    ::testing::Values(
        GainCase{"24 dB low-pass at the cutoff: -12.04 dB", {Type::lowPass24A}, 1000.0, 0.25},
        GainCase{"12 dB low-pass at the cutoff: -6.02 dB", {Type::lowPass12A}, 1000.0, 0.5},
        GainCase{"24 dB low-pass passes DC", {Type::lowPass24A}, 0.0, 1.0},
        GainCase{"ladder DC gain at resonance 0.9, Drive 0",
                 {Type::lowPass24A, 1000.0, 0.9, 0.0},
                 0.0,
                 1.0 / (1.0 + 4.0 * 0.9)},
        GainCase{"Drive 1 restores the DC gain", {Type::lowPass24A, 1000.0, 0.9, 1.0}, 0.0, 1.0},
        GainCase{"12 dB band-pass peaks at 1 at the cutoff", {Type::bandPass12A}, 1000.0, 1.0},
        GainCase{"24 dB band-pass peaks at 1 at the cutoff", {Type::bandPass24A}, 1000.0, 1.0},
        GainCase{"12 dB band-pass blocks DC", {Type::bandPass12A}, 0.0, 0.0},
        GainCase{"12 dB high-pass at the cutoff", {Type::highPass12A}, 1000.0, 0.5},
        GainCase{"24 dB high-pass at the cutoff", {Type::highPass24A}, 1000.0, 0.25},
        GainCase{"24 dB high-pass blocks DC", {Type::highPass24A}, 0.0, 0.0},
        GainCase{"state-variable low-pass passes DC", {Type::lowPass12B}, 0.0, 1.0},
        GainCase{"state-variable low-pass at the cutoff, Q 0.5", {Type::lowPass12B}, 1000.0, 0.5},
        GainCase{
            "state-variable band-pass at the cutoff is Q = 0.5", {Type::bandPass12B}, 1000.0, 0.5},
        GainCase{"state-variable high-pass blocks DC", {Type::highPass12B}, 0.0, 0.0},
        GainCase{"resonance just below 1 gives Q close to 25",
                 {Type::bandPass12B, 1000.0, 1.0 - 1e-9, 0.0},
                 1000.0,
                 25.0},
        GainCase{"band-stop passes DC at half gain", {Type::bandStop12B}, 0.0, 0.5},
        GainCase{"band-stop passes far above the cutoff at half gain",
                 {Type::bandStop12B, 19.5},
                 12000.0,
                 0.5},
        GainCase{"band-stop rejects the cutoff", {Type::bandStop12B}, 1000.0, 0.0}));

TEST(VAFilterTest, CutoffAtOrAboveNyquistStaysStableForEveryType) {
    // At 22050 Hz the top of the cutoff range (19968 Hz) lies far above Nyquist; a cutoff taken
    // as it is would make the prewarped gain negative and the filter explode.
    for (int type = 0; type < static_cast<int>(Type::count); ++type) {
        FilterBench bench({static_cast<Type>(type), 19968.0, 0.5, 0.5}, 22050.0);
        double largest = 0.0;
        for (int n = 0; n < 22050; ++n) {
            const double x = n % 7 == 0 ? 1.0 : -0.25;
            const StereoFrame y = bench.runner.run(StereoFrame{x, x});
            const double out = bench.runner.lane.voiceState.left[0];
            ASSERT_TRUE(std::isfinite(out)) << "type " << type << " sample " << n;
            largest = std::fmax(largest, std::fabs(y.left));
        }
        EXPECT_LT(largest, 20.0) << "type " << type;
    }
}

TEST(VAFilterTest, LowPassAtTheTopOfTheRangeKeepsAudioBelowNyquist) {
    FilterBench bench({Type::lowPass12B, 19968.0}, 22050.0);
    EXPECT_NEAR(bench.gain(1000.0), 1.0, 0.01);
}

TEST(VAFilterTest, UndampedStateVariableFilterKeepsRinging) {
    FilterBench bench({Type::bandPass12B, 1000.0, 1.0});
    bench.runner.run(StereoFrame{1.0, 1.0});
    auto ringLevel = [&] {
        double m = 0.0;
        for (int n = 0; n < 480; ++n) m = std::fmax(m, std::fabs(bench.runner.run().left));
        return m;
    };
    const double early = ringLevel();
    for (int n = 0; n < 48000; ++n) bench.runner.run();
    EXPECT_GT(early, 0.01);
    EXPECT_NEAR(ringLevel(), early, early * 0.01) << "resonance 1 has no damping";
}

/// A test signal with some of everything.
double testInput(int n) {
    return std::sin(0.05 * n) + 0.3 * std::sin(1.3 * n) + (n % 50 == 0);
}

TEST(VAFilterTest, OffPassesTheSignalAndFreezesTheFilterStates) {
    const Settings s{Type::lowPass24A, 700.0, 0.7, 0.3};
    FilterBench paused(s), straight(s);
    for (int n = 0; n < 500; ++n) {
        paused.runner.run(StereoFrame{testInput(n), testInput(n)});
        straight.runner.run(StereoFrame{testInput(n), testInput(n)});
    }
    setValue(paused.filter, P::on, 0.0);
    for (int n = 0; n < 300; ++n) {
        const double x = std::cos(0.3 * n);
        const StereoFrame y = paused.runner.run(StereoFrame{x, -x});
        ASSERT_EQ(y, (StereoFrame{x, -x})) << "sample " << n;
    }
    setValue(paused.filter, P::on, 1.0);
    for (int n = 500; n < 800; ++n) {
        const StereoFrame a = paused.runner.run(StereoFrame{testInput(n), testInput(n)});
        const StereoFrame b = straight.runner.run(StereoFrame{testInput(n), testInput(n)});
        ASSERT_EQ(a, b) << "resumes from the frozen state, sample " << n;
    }
}

TEST(VAFilterTest, SwitchingDesignsKeepsTheOtherDesignsState) {
    const Settings s{Type::highPass24A, 1500.0, 0.4, 0.0};
    FilterBench switched(s), straight(s);
    for (int n = 0; n < 400; ++n) {
        switched.runner.run(StereoFrame{testInput(n), testInput(n)});
        straight.runner.run(StereoFrame{testInput(n), testInput(n)});
    }
    setValue(switched.filter, P::type, static_cast<double>(Type::lowPass12B));
    for (int n = 0; n < 200; ++n) switched.runner.run(StereoFrame{1.0, 1.0});
    setValue(switched.filter, P::type, static_cast<double>(Type::highPass24A));
    for (int n = 400; n < 600; ++n) {
        const StereoFrame a = switched.runner.run(StereoFrame{testInput(n), testInput(n)});
        const StereoFrame b = straight.runner.run(StereoFrame{testInput(n), testInput(n)});
        ASSERT_EQ(a, b) << "the ladder resumes where it stopped, sample " << n;
    }
}

TEST(VAFilterTest, ResetClearsAStatePoisonedByANonFiniteInput) {
    FilterBench bench({Type::lowPass24A});
    bench.runner.run(StereoFrame{std::nan(""), 0.0});
    EXPECT_EQ(bench.runner.run(StereoFrame{1.0, 0.0}).left, 0.0) << "the lane silences it";
    bench.runner.lane.reset();
    for (int n = 0; n < 100; ++n) {
        const StereoFrame y = bench.runner.run(StereoFrame{1.0, 1.0});
        ASSERT_TRUE(std::isfinite(bench.runner.lane.voiceState.left[0]));
        ASSERT_GT(y.left, 0.0);
    }
}

} // namespace
} // namespace vemo
