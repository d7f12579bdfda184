/*
 * Checks the VA oscillator kernel by running it alone in a lane through the test runner one sample
 * at a time and comparing each sample with a closed-form drawing of the waveform. OscillatorBench
 * sets the pitch to rate / 256, so sample n sits at phase n / 256. That lets the parametrised test
 * look up each drawn shape directly, skipping only the samples next to the steps and kinks that
 * band-limiting rounds off. Later tests cover hard sync, Level and Ring mixing with the input, On,
 * pitch limiting and phase restarts in Instrument lanes. The last ones cover the display record
 * read through publishMetadata then pullMetadata.
 */
#include "core/kernels/audio/VAOscillatorModuleKernel.h"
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

using P = VAOscillatorModuleParameter;
using Wave = VAOscillatorModuleParameterWaveformItem;
using test::LaneRunner;
using test::noteOff;
using test::noteOn;
using test::setValue;

constexpr double rate = 48000.0;
constexpr double twoPi = 2.0 * std::numbers::pi;

/// An oscillator alone in an Audio lane at a pitch of the runner's choosing, Level 1.
class OscillatorBench {
public:
    // Shape defaults to 0.5 and Level is 1, so the output is the raw waveform, unscaled, for the
    // drawn comparisons.
    explicit OscillatorBench(Wave wave, double shape = 0.5)
        : runner(ModuleLaneType::audio, 1, rate) {
        runner.add(osc);
        setValue(osc, P::waveform, static_cast<double>(wave));
        setValue(osc, P::shape, shape);
        setValue(osc, P::level, 1.0);
        setPitch(rate / 256.0); // phase n / 256 at sample n: exact binary fractions
    }
    /// An Audio lane refills its working pitch from this every sample.
    void setPitch(double hertz) { runner.lane.voiceState.notePitch[0] = hertz; }
    // Feeds the same input to both channels, checks that the channels agree, and keeps only the
    // left one; one run call is one sample.
    std::vector<double> render(int n, double input = 0.0) {
        std::vector<double> out;
        for (int i = 0; i < n; ++i) {
            const StereoFrame y = runner.run(StereoFrame{input, input});
            EXPECT_EQ(y.left, y.right);
            out.push_back(y.left);
        }
        return out;
    }

    LaneRunner runner;
    VAOscillatorModuleKernel osc;
};

/// Circular distance between two phases.
double phaseDistance(double a, double b) {
    // For phases in [0, 1): a = 0.95, b = 0.05 gives d = 0.9 and returns 0.1, the short way round
    // the wrap.
    const double d = std::fabs(a - b);
    return std::fmin(d, 1.0 - d);
}

// The waveforms as drawn, without band-limiting; s is Shape.
double saw(double p, double) {
    return 2.0 * p - 1.0;
}
double sine(double p, double) {
    return std::sin(twoPi * p);
}
double square(double p, double) {
    return p < 0.5 ? 1.0 : -1.0;
}
double triangle(double p, double) {
    return p < 0.25 ? 4.0 * p : (p < 0.75 ? 2.0 - 4.0 * p : 4.0 * p - 4.0);
}
double parabolic(double p, double) {
    return p < 0.5 ? 1.0 - std::pow(4.0 * p - 1.0, 2) : std::pow(4.0 * p - 3.0, 2) - 1.0;
}
double alternating(double p, double) {
    return p < 0.5 ? std::sin(2.0 * twoPi * p) : 0.0;
}
// At s = 0.5, w = 0.505 and w / 4 = 0.12625, the corner offsets listed for this case; at s = 1, w
// / 4 = 0.25, so the pulses meet at phases 0 and 0.5.
double bipolarPulse(double p, double s) { // +1 around 0.25, -1 around 0.75, width w / 2
    const double w = 0.01 + 0.99 * s;
    return phaseDistance(p, 0.25) < w / 4 ? 1.0 : (phaseDistance(p, 0.75) < w / 4 ? -1.0 : 0.0);
}
double squaredSine(double p, double) {
    const double x = std::sin(twoPi * p);
    return p < 0.5 ? x * x : -x * x;
}
double fullWave(double p, double) {
    // 4 / pi is the mean of 2 |sin(pi p)| over a cycle, so the drawn shape has no DC.
    return 2.0 * std::fabs(std::sin(std::numbers::pi * p)) - 4.0 / std::numbers::pi;
}
double halfWave(double p, double) {
    // 2 / pi is the mean of 2 max(sin, 0) over a cycle.
    return 2.0 * std::fmax(std::sin(twoPi * p), 0.0) - 2.0 / std::numbers::pi;
}
double rectangle(double p, double w) {
    // The levels 2 - 2w and -2w make the mean w(2 - 2w) - 2w(1 - w) = 0; at w = 0 or 1 the shape
    // is constant 0.
    return p < w ? 2.0 - 2.0 * w : -2.0 * w;
}
double trapezoid(double p, double s) {
    // At s = 0.5 the triangle is doubled and clipped where it reaches ±0.5, at phases 0.125,
    // 0.375, 0.625 and 0.875; at s = 0 it is the plain triangle.
    return std::clamp(triangle(p, s) / (1.0 - s), -1.0, 1.0);
}
double triangleSaw(double p, double s) { // 0 -> 1 at k / 2 -> -1 at 1 - k / 2 -> 0
    // At s = 0.5, k = 0.7499, so the kinks fall at 0.37495 and 0.62505; at s = 1 they close to
    // 0.49995 and 0.50005.
    const double k = 0.4999 + 0.5 * s;
    return p < k / 2 ? 2.0 * p / k
                     : (p < 1.0 - k / 2 ? (1.0 - 2.0 * p) / (1.0 - k) : (2.0 * p - 2.0) / k);
}
double triangularPulse(double p, double s) { // a triangle of height 2, width w at 0.25, on -w
    // At s = 0.5, w = 0.505 and the base ends at 0.25 ± 0.2525; the peak 2 - w and floor -w
    // balance, since the triangle adds w to the mean.
    const double w = 1.0 - 0.99 * s;
    const double d = phaseDistance(p, 0.25);
    return d < w / 2 ? 2.0 - 4.0 * d / w - w : -w;
}

struct WaveCase {
    Wave wave;
    double shape;
    // The reference shape that the oscillator output must match to 1e-12 away from the corners.
    double (*drawn)(double p, double shape);
    std::vector<double> corners; ///< phases of steps and kinks, where band-limiting acts
};

// gtest calls this to label failing parameter sets instead of dumping raw bytes.
void PrintTo(const WaveCase& c, std::ostream* os) {
    *os << "waveform " << static_cast<int>(c.wave) << " shape " << c.shape;
}

class VAOscillatorWaveformTest : public ::testing::TestWithParam<WaveCase> {};

TEST_P(VAOscillatorWaveformTest, FollowsTheDrawnShapeAwayFromCornersAndHasNoDC) {
    const WaveCase& c = GetParam();
    OscillatorBench bench(c.wave, c.shape);
    const std::vector<double> cycle = bench.render(256);
    for (int n = 0; n < 256; ++n) {
        const double p = n / 256.0;
        bool nearCorner = false;
        // Skips samples closer than 1.5 steps to a corner: for the kink at 0.37495 (95.99 steps),
        // samples 95, 96 and 97 are skipped, and sample 94 is checked.
        for (double corner : c.corners) nearCorner |= phaseDistance(p, corner) < 1.5 / 256.0;
        if (nearCorner) continue;
        EXPECT_NEAR(cycle[n], c.drawn(p, c.shape), 1e-12)
            << "waveform " << static_cast<int>(c.wave) << " shape " << c.shape << " phase " << p;
    }
    // At a pitch unrelated to the sample rate the residuals keep every waveform free of DC.
    bench.setPitch(441.7);
    // 48000 samples are one second, about 441.7 cycles, so the unfinished last cycle moves the
    // mean little.
    const std::vector<double> many = bench.render(48000);
    EXPECT_NEAR(test::mean(many), 0.0, 2e-3) << "waveform " << static_cast<int>(c.wave);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWaveform, VAOscillatorWaveformTest,
    ::testing::Values(
        WaveCase{Wave::sawtooth, 0.5, saw, {0.0}}, WaveCase{Wave::sine, 0.5, sine, {}},
        WaveCase{Wave::square, 0.5, square, {0.0, 0.5}},
        WaveCase{Wave::triangle, 0.5, triangle, {0.25, 0.75}},
        WaveCase{Wave::parabolicSine, 0.5, parabolic, {}},
        WaveCase{Wave::alternatingSine, 0.5, alternating, {0.0, 0.5}},
        WaveCase{Wave::bipolarSquarePulse,
                 0.5,
                 bipolarPulse,
                 {0.25 - 0.12625, 0.25 + 0.12625, 0.75 - 0.12625, 0.75 + 0.12625}},
        WaveCase{Wave::bipolarSquarePulse, 1.0, bipolarPulse, {0.0, 0.5}},
        WaveCase{Wave::bipolarSquaredSine, 0.5, squaredSine, {0.0, 0.5}},
        WaveCase{Wave::fullWaveRectifiedSine, 0.5, fullWave, {0.0}},
        WaveCase{Wave::halfWaveRectifiedSine, 0.5, halfWave, {0.0, 0.5}},
        WaveCase{Wave::rectangle, 0.5, rectangle, {0.0, 0.5}},
        WaveCase{Wave::rectangle, 0.25, rectangle, {0.0, 0.25}},
        WaveCase{Wave::trapezoid, 0.5, trapezoid, {0.125, 0.375, 0.625, 0.875}},
        WaveCase{Wave::trapezoid, 0.0, trapezoid, {0.25, 0.75}},
        WaveCase{Wave::triangleSawtooth, 0.5, triangleSaw, {0.37495, 0.62505}},
        WaveCase{Wave::triangleSawtooth, 1.0, triangleSaw, {0.49995, 0.50005}},
        WaveCase{Wave::triangularPulse, 0.5, triangularPulse, {0.25 - 0.2525, 0.25, 0.25 + 0.2525}},
        WaveCase{Wave::triangularPulse, 0.0, triangularPulse, {0.75, 0.25}}));

TEST(VAOscillatorTest, StepsAreSmoothedOverTheSamplesAroundThem) {
    // A drawn sawtooth jumps by 2 at every wrap; the band-limited one splits the jump.
    for (const Wave wave : {Wave::sawtooth, Wave::square, Wave::rectangle}) {
        OscillatorBench bench(wave);
        // 1234.5 Hz does not divide the rate, so the steps land at varying offsets between
        // samples.
        bench.setPitch(1234.5);
        const std::vector<double> y = bench.render(4800);
        double largestJump = 0.0;
        for (std::size_t n = 1; n < y.size(); ++n)
            largestJump = std::fmax(largestJump, std::fabs(y[n] - y[n - 1]));
        EXPECT_LT(largestJump, 1.6) << "waveform " << static_cast<int>(wave);
    }
}

TEST(VAOscillatorTest, RectangleAtShapeZeroOrOneIsSilent) {
    for (const double shape : {0.0, 1.0}) {
        OscillatorBench bench(Wave::rectangle, shape);
        bench.setPitch(440.0);
        // The drawn rectangle is constant 0 at both ends of Shape, so any output would be residue
        // of the steps.
        EXPECT_LT(test::peak(bench.render(4800)), 1e-12) << "shape " << shape;
    }
}

/// The sine of phase `p` of a cycle running `ratio` times the voice frequency.
double slaveSine(double p, double ratio) {
    return std::sin(twoPi * ratio * p);
}

// Sync 1.5 runs the slave at 1.5 times the voice frequency; the master wraps between samples 255
// and 256, and three more samples cover the fade.
TEST(VAOscillatorTest, HardSyncCrossFadesTheSlaveRestartOverFourSamples) {
    OscillatorBench bench(Wave::sine);
    setValue(bench.osc, P::sync, 1.5);
    const std::vector<double> y = bench.render(256 + 3);
    // The phase step per sample at the bench pitch.
    const double t = 1.0 / 256.0;
    // Away from the master wrap the slave runs at 1.5 times the voice frequency.
    EXPECT_NEAR(y[64], slaveSine(0.25, 1.5), 1e-12);
    EXPECT_NEAR(y[200], slaveSine(200 * t, 1.5), 1e-12);
    // Around it, the old slave cycle continued fades into the restarted one.
    struct Fade {
        int sample;
        double newWeight;
    };
    for (const Fade f :
         {Fade{254, 0.0}, Fade{255, 0.25}, Fade{256, 0.5}, Fade{257, 0.75}, Fade{258, 1.0}}) {
        const double oldCycle = slaveSine(f.sample * t, 1.5);
        // Subtracting 1 gives the master phase after the wrap: sample 255 reads the restarted
        // cycle at phase -1 / 256.
        const double newCycle = slaveSine(f.sample * t - 1.0, 1.5);
        EXPECT_NEAR(y[f.sample], (1.0 - f.newWeight) * oldCycle + f.newWeight * newCycle, 1e-12)
            << "sample " << f.sample;
    }
}

TEST(VAOscillatorTest, SyncOneIsThePlainWaveform) {
    for (const Wave wave : {Wave::sawtooth, Wave::sine, Wave::square, Wave::triangle}) {
        OscillatorBench synced(wave), plain(wave);
        setValue(synced.osc, P::sync, 1.0);
        // Set on the synced bench only; the outputs must still be identical.
        setValue(synced.osc, P::shape, 0.9); // not read by the syncable waveforms
        synced.setPitch(880.0);
        plain.setPitch(880.0);
        EXPECT_EQ(synced.render(500), plain.render(500)) << "waveform " << static_cast<int>(wave);
    }
}

TEST(VAOscillatorTest, PitchesAtOrAboveNyquistAreHeldBelowIt) {
    for (int wave = 0; wave < static_cast<int>(Wave::count); ++wave) {
        OscillatorBench high(static_cast<Wave>(wave), 0.3), limit(static_cast<Wave>(wave), 0.3);
        // Sync 16 pushes the slave far above the voice pitch, so the limit also has to hold on
        // synced output.
        setValue(high.osc, P::sync, 16.0);
        setValue(limit.osc, P::sync, 16.0);
        high.setPitch(0.7 * rate);
        // 0.49 × rate is the reference: output at 0.7 × rate must match it within 1e-9, so the
        // pitch is held there.
        limit.setPitch(0.49 * rate);
        const std::vector<double> y = high.render(1000);
        const std::vector<double> z = limit.render(1000);
        for (std::size_t n = 0; n < y.size(); ++n)
            ASSERT_NEAR(y[n], z[n], 1e-9) << "waveform " << wave << " sample " << n;
        EXPECT_LT(test::peak(y), 3.0) << "waveform " << wave;
    }
}

TEST(VAOscillatorTest, LevelScalesAndRingCrossFadesToTheProduct) {
    struct Case {
        double level, ring, input;
        double (*expected)(double input, double osc);
    };
    // The expected functions fit output = (1 - ring)(input + level · osc) + ring · input · level ·
    // osc; for example, level 0.5, ring 1 and input 0.5 give 0.25 · osc.
    const Case cases[] = {
        {1.0, 0.0, 0.5, [](double in, double o) { return in + o; }},
        {-1.0, 0.0, 0.0, [](double, double o) { return -o; }},
        {0.5, 1.0, 0.5, [](double in, double o) { return in * 0.5 * o; }},
        {1.0, 0.5, 0.5, [](double in, double o) { return 0.5 * (in + o) + 0.5 * in * o; }},
        {1.0, 1.0, 0.0, [](double, double) { return 0.0; }},
    };
    for (const Case& c : cases) {
        OscillatorBench bench(Wave::sine);
        setValue(bench.osc, P::level, c.level);
        setValue(bench.osc, P::ring, c.ring);
        // At the bench pitch, sample n is the sine at phase n / 256.
        const std::vector<double> y = bench.render(256, c.input);
        for (int n = 0; n < 256; ++n)
            ASSERT_NEAR(y[n], c.expected(c.input, sine(n / 256.0, 0)), 1e-12)
                << "level " << c.level << " ring " << c.ring << " sample " << n;
    }
}

TEST(VAOscillatorTest, OffPassesTheInputAndFreezesThePhase) {
    OscillatorBench paused(Wave::sawtooth), straight(Wave::sawtooth);
    const std::vector<double> before = paused.render(40);
    EXPECT_EQ(before, straight.render(40));
    setValue(paused.osc, P::on, 0.0);
    EXPECT_EQ(paused.render(100, 0.25), std::vector<double>(100, 0.25));
    setValue(paused.osc, P::on, 1.0);
    // straight never saw the 100 paused samples, so equal output shows the phase did not move
    // while off.
    EXPECT_EQ(paused.render(40), straight.render(40)) << "continues from the frozen phase";
}

/// An oscillator alone in an Instrument lane: notes set its voices' pitch.
class InstrumentOscillator {
public:
    // Phase sets where a voice restarts; 1.0 is used below for a free-running voice.
    InstrumentOscillator(int voices, double phase)
        : runner(ModuleLaneType::instrument, voices, rate) {
        runner.add(osc);
        setValue(osc, P::waveform, static_cast<double>(Wave::sine));
        setValue(osc, P::level, 1.0);
        setValue(osc, P::phase, phase);
    }
    double play(std::initializer_list<MIDIMessage> midi = {}) {
        return runner.run(StereoFrame{}, MIDIMessageVector(midi)).left;
    }
    LaneRunner runner;
    VAOscillatorModuleKernel osc;
};

TEST(VAOscillatorTest, OnlyAVoiceStartingFromSilenceRestartsAtThePhase) {
    InstrumentOscillator mono(1, 0.25), undisturbed(1, 0.25);
    // With Phase 0.25 the first sample of a note from silence is the sine at a quarter cycle.
    EXPECT_DOUBLE_EQ(mono.play({noteOn(60)}), 1.0) << "sin(pi / 2)";
    undisturbed.play({noteOn(60)});
    for (int n = 0; n < 99; ++n) EXPECT_EQ(mono.play(), undisturbed.play());
    // A note that takes over the still gated voice runs on from where it is.
    EXPECT_EQ(mono.play({noteOn(64)}), undisturbed.play());
    // Releasing both notes, then 50 empty samples, leaves the voice silent before note 67.
    mono.play({noteOff(60), noteOff(64)});
    for (int n = 0; n < 50; ++n) mono.play();
    EXPECT_DOUBLE_EQ(mono.play({noteOn(67)}), 1.0) << "a note after silence restarts";

    InstrumentOscillator duo(2, 0.0);
    duo.play({noteOn(60)});
    for (int n = 0; n < 37; ++n) duo.play();
    const double runningVoice0 = duo.osc.voicePhase[0];
    duo.play({noteOn(72)});
    // MIDI 72 in equal temperament from A 440 is 523.25 Hz; the new voice has taken one step from
    // phase 0.
    EXPECT_NEAR(duo.osc.voicePhase[1], 523.2511306011972 / rate, 1e-12) << "new voice from 0";
    // Voice 0 keeps its phase and takes one step at note 60, 261.63 Hz.
    EXPECT_NEAR(duo.osc.voicePhase[0], runningVoice0 + 261.6255653005986 / rate, 1e-12);
}

TEST(VAOscillatorTest, FreeRunningShowsThePhaseLatchedAtTheLatestNoteStart) {
    InstrumentOscillator osc(1, 1.0);
    for (int n = 0; n < 30; ++n) osc.play(); // voice 0 runs at 220 Hz from phase 0
    const double running = osc.osc.voicePhase[0];
    osc.play({noteOn(69)});
    // The record is read only after publishMetadata has filled it.
    osc.osc.publishMetadata();
    const auto* record = static_cast<const VAOscillatorModuleData*>(osc.osc.pullMetadata(0));
    ASSERT_NE(record, nullptr);
    // The record shows the phase the voice had when note 69 started, not a restart value.
    EXPECT_EQ(record->phase, running);
    EXPECT_DOUBLE_EQ(running, 30 * 220.0 / rate);
    // The next step is at 440 Hz, the pitch of note 69.
    EXPECT_NEAR(osc.osc.voicePhase[0], running + 440.0 / rate, 1e-15) << "no reset";
}

TEST(VAOscillatorTest, DisplayRecordFollowsTheWaveformsThirdInput) {
    VAOscillatorModuleKernel osc;
    // The record exists before the kernel joins a lane; these are its starting values.
    const auto* initial = static_cast<const VAOscillatorModuleData*>(osc.pullMetadata(0));
    ASSERT_NE(initial, nullptr);
    EXPECT_EQ(initial->waveformIndex, 0);
    EXPECT_EQ(initial->phase, 0.0);
    EXPECT_EQ(initial->shapeOrSync, 0.0);
    EXPECT_EQ(initial->level, 0.5);

    LaneRunner runner(ModuleLaneType::audio, 1, rate);
    runner.add(osc);
    setValue(osc, P::sync, 4.0);
    setValue(osc, P::shape, 0.75);
    setValue(osc, P::phase, 0.5);
    setValue(osc, P::level, -0.25);
    for (const auto& [wave, third] :
         {std::pair{Wave::triangle, 4.0}, std::pair{Wave::rectangle, 0.75}}) {
        setValue(osc, P::waveform, static_cast<double>(wave));
        runner.run();
        osc.publishMetadata();
        const auto* r = static_cast<const VAOscillatorModuleData*>(osc.pullMetadata(0));
        EXPECT_EQ(r->waveformIndex, static_cast<int64_t>(wave));
        EXPECT_NEAR(r->shapeOrSync, third, 1e-12);
        EXPECT_DOUBLE_EQ(r->phase, 0.5) << "not free-running: the Phase parameter";
        EXPECT_DOUBLE_EQ(r->level, -0.25);
    }
}

} // namespace
} // namespace vemo
