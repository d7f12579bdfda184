#include "core/kernels/audio/VAFilterModuleKernel.h"
#include "tests/support/LaneRunner.h"
#include "tests/support/ParameterValues.h"
#include "tests/support/SignalMeasures.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <ostream>
#include <random>
#include <string>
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

/// The largest deviation of `fast` from `straight` relative to each straight sample, over the
/// samples above 1e-3 of the straight output's peak.
double worstRelativeDeviation(const std::vector<double>& fast,
                              const std::vector<double>& straight) {
    double peak = 0.0;
    for (double y : straight) peak = std::fmax(peak, std::fabs(y));
    double worst = 0.0;
    for (std::size_t n = 0; n < straight.size(); ++n)
        if (std::fabs(straight[n]) > 1e-3 * peak)
            worst = std::fmax(worst, std::fabs(fast[n] - straight[n]) / std::fabs(straight[n]));
    return worst;
}

/// The same filter twice, one running the step as written (the reference), the other the
/// faster form of the same recurrence; `drive(n, filter)` may move parameters before sample n.
struct FormPair {
    explicit FormPair(const Settings& s, double rate = 48000.0)
        : fast(s, rate), straight(s, rate) {}

    /// Renders n samples of `input` through both; returns the worst relative deviation.
    template <class Input, class Move> double run(int n, Input&& input, Move&& move) {
        std::vector<double> a, b;
        for (int i = 0; i < n; ++i) {
            move(i, fast.filter);
            move(i, straight.filter);
            const double x = input(i);
            VAFilterModuleKernel::setStraightStepsForTesting(true);
            b.push_back(straight.runner.run(StereoFrame{x, x}).left);
            VAFilterModuleKernel::setStraightStepsForTesting(false);
            a.push_back(fast.runner.run(StereoFrame{x, x}).left);
        }
        return worstRelativeDeviation(a, b);
    }

    FilterBench fast, straight;
};

/// A sawtooth, a low sine and a click: something in every band.
double broadband(int n) {
    const double p = std::fmod(n * 0.0137, 1.0);
    return 0.6 * (2.0 * p - 1.0) + 0.3 * std::sin(0.011 * n) + (n % 4801 == 0 ? 1.0 : 0.0);
}

// The recurrences run in other forms than the step as written (the ladder's division taken out
// of the recurrence, the state-variable step as a two-state map); on every type, from 20 Hz to
// 18 kHz, up to and including resonance 1, the output stays within 1e-8 of the step as written,
// relative to each sample above 1e-3 of the peak.
TEST(VAFilterTest, FasterFormsStayWithinTheToleranceOfTheStepAsWritten) {
    constexpr double bound = 1e-8;
    double worst = 0.0;
    std::string worstCase;
    for (int type = 0; type < static_cast<int>(Type::count); ++type)
        for (double cutoff : {20.0, 90.0, 440.0, 2000.0, 8000.0, 18000.0})
            for (double resonance : {0.0, 0.3, 0.7, 0.95, 0.999, 1.0})
                for (double drive : {0.0, 0.7}) {
                    if (type >= static_cast<int>(Type::lowPass12B) && drive > 0.0) continue;
                    FormPair pair({static_cast<Type>(type), cutoff, resonance, drive});
                    const double d = pair.run(24000, broadband, [](int, auto&) {});
                    const std::string what = "type " + std::to_string(type) + ", " +
                                             std::to_string(cutoff) + " Hz, resonance " +
                                             std::to_string(resonance) + ", drive " +
                                             std::to_string(drive);
                    EXPECT_LE(d, bound) << what;
                    if (d > worst) {
                        worst = d;
                        worstCase = what;
                    }
                }
    std::printf("worst relative deviation from the step as written: %.3g (%s)\n", worst,
                worstCase.c_str());
}

TEST(VAFilterTest, FasterFormsFollowMovingParametersWithinTheTolerance) {
    // Cutoff, resonance and drive ramping (20 ms smoothing) to new values every 2000 samples:
    // the coefficients move at every frame of the ramps.
    for (int type = 0; type < static_cast<int>(Type::count); ++type) {
        FormPair pair({static_cast<Type>(type), 300.0, 0.5, 0.2});
        std::mt19937 rng(static_cast<unsigned>(type) + 1);
        std::uniform_real_distribution<double> uniform(0.0, 1.0);
        std::array<double, 3> targets{};
        const double d = pair.run(30000, broadband, [&](int n, VAFilterModuleKernel& k) {
            if (n % 2000 == 0 && &k == &pair.fast.filter)
                targets = {uniform(rng), 0.98 * uniform(rng), uniform(rng)};
            if (n % 2000 == 0) {
                k.parameters[std::size_t(P::frequency)].setUIValue(targets[0]);
                k.parameters[std::size_t(P::resonance)].setUIValue(targets[1]);
                k.parameters[std::size_t(P::drive)].setUIValue(targets[2]);
            }
        });
        EXPECT_LE(d, 1e-8) << "type " << type;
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
