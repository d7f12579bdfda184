/*
 * Checks the amp envelope by letting it shape a constant (1, 0.5) source in a 48000 Hz Instrument
 * lane. It covers attack length and coefficients, which types hold a level while the note is held,
 * and a release that ends at exactly zero. It also covers a note ending in its own sample, legato,
 * voices enveloped independently, the modulation the envelope sends, and what switching it off
 * does. EnvelopeBench owns the runner, source and envelope. Its samplesUntil does not count the
 * sample that carried the note, so tests add 1 for it.
 */
#include "core/kernels/audio/AmpEnvelopeModuleKernel.h"
#include "tests/support/ConstantSourceKernel.h"
#include "tests/support/LaneRunner.h"
#include "tests/support/ParameterValues.h"
#include "tests/support/ProbeKernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace vemo {
namespace {

using P = AmpEnvelopeModuleParameter;
using Stage = AmpEnvelopeModuleKernel::Stage;
using Type = AmpEnvelopeModuleParameterTypeItem;
using test::LaneRunner;
using test::noteOff;
using test::noteOn;
using test::setValue;

// Used both for the bench's lane and for expected sample counts such as 0.5 × rate = 24000.
constexpr double rate = 48000.0;

/// An envelope shaping a constant (1, 0.5) in an Instrument lane.
class EnvelopeBench {
public:
    // The source is added before the envelope, so the envelope shapes the constant.
    explicit EnvelopeBench(int voices = 1) : runner(ModuleLaneType::instrument, voices, rate) {
        runner.add(source).add(envelope);
    }
    StereoFrame play(std::initializer_list<MIDIMessage> midi = {}) {
        return runner.run(StereoFrame{}, MIDIMessageVector(midi));
    }
    /// Samples until voice v's envelope equals `level` (at most `limit`); -1 when it never does.
    int samplesUntil(double level, int v = 0, int limit = 10 * 48000) {
        for (int n = 1; n <= limit; ++n) {
            play();
            if (envelope.output[v] == level) return n;
        }
        return -1;
    }
    double value(int v = 0) const { return envelope.output[v]; }

    LaneRunner runner;
    // The right channel at 0.5 makes the output's right equal half the envelope, which tells the
    // channels apart.
    test::ConstantSourceKernel source{1.0, 0.5};
    AmpEnvelopeModuleKernel envelope;
};

TEST(AmpEnvelopeTest, DefaultAttackReachesOneAfterAbout48SamplesAt48kHz) {
    EnvelopeBench bench;
    EXPECT_EQ(bench.play(), (StereoFrame{0.0, 0.0})) << "silent before the note";
    // The note-on sample already carries the envelope's first attack value on both channels.
    const StereoFrame first = bench.play({noteOn(69)});
    EXPECT_NEAR(bench.envelope.attackCoef[0], 0.969913, 1e-6);
    EXPECT_NEAR(bench.envelope.attackBase[0], 0.039113, 1e-6);
    EXPECT_DOUBLE_EQ(first.left, bench.value());
    EXPECT_DOUBLE_EQ(first.right, 0.5 * bench.value());
    // Adds 1 for the note-on sample; 48 samples are 0.001 s × 48000.
    const int samples = 1 + bench.samplesUntil(1.0, 0, 100);
    EXPECT_EQ(samples, 48) << "Attack 0.001 s";
    EXPECT_EQ(bench.envelope.stage[0], Stage::decay);
    bench.play();
    EXPECT_EQ(bench.value(), 1.0);
    EXPECT_EQ(bench.envelope.stage[0], Stage::sustain) << "Sustain 1 ends the decay at once";
}

// Each type plays for two seconds with Sustain 0.5 while the note stays held, and each must peak
// at exactly 1.0. AR and ADR must then be idle at 0, and ADSR must sit in sustain at 0.5.
TEST(AmpEnvelopeTest, OnlyADSRHoldsALevelWhileTheNoteIsHeld) {
    struct Case {
        Type type;
        Stage stageAfterTwoSeconds;
        double levelAfterTwoSeconds;
    };
    for (const Case c : {Case{Type::ar, Stage::idle, 0.0}, Case{Type::adr, Stage::idle, 0.0},
                         Case{Type::adsr, Stage::sustain, 0.5}}) {
        EnvelopeBench bench;
        setValue(bench.envelope, P::type, static_cast<double>(c.type));
        setValue(bench.envelope, P::sustain, 0.5);
        double highest = 0.0;
        bench.play({noteOn(60)});
        for (int n = 0; n < 2 * 48000; ++n) {
            bench.play();
            highest = std::fmax(highest, bench.value());
        }
        EXPECT_EQ(highest, 1.0) << "type " << static_cast<int>(c.type);
        EXPECT_EQ(bench.envelope.stage[0], c.stageAfterTwoSeconds)
            << "type " << static_cast<int>(c.type);
        EXPECT_DOUBLE_EQ(bench.value(), c.levelAfterTwoSeconds)
            << "type " << static_cast<int>(c.type);
    }
}

TEST(AmpEnvelopeTest, ReleaseEndsAtExactlyZeroAfterItsTime) {
    EnvelopeBench bench;
    bench.play({noteOn(60)});
    for (int n = 0; n < 1000; ++n) bench.play();
    bench.play({noteOff(60)});
    EXPECT_EQ(bench.envelope.stage[0], Stage::release);
    // Counts the note-off sample as 1, then searches for an exact zero within samplesUntil's
    // default ten-second limit.
    const int samples = 1 + bench.samplesUntil(0.0);
    EXPECT_NEAR(samples, 0.5 * rate, 2.0) << "Release 0.5 s";
    EXPECT_EQ(bench.envelope.stage[0], Stage::idle);
    // Idle must mean exact silence on both channels for the next 1000 samples.
    for (int n = 0; n < 1000; ++n) ASSERT_EQ(bench.play(), (StereoFrame{0.0, 0.0}));
}

TEST(AmpEnvelopeTest, ANoteEndingInTheSampleItStartsFallsBackToIdleAtOnce) {
    EnvelopeBench bench;
    // The note-on and note-off arrive in one message vector, so both are handled in the same
    // sample.
    bench.play({noteOn(60), noteOff(60)});
    EXPECT_EQ(bench.value(), 0.0) << "release from 0 never goes below 0";
    EXPECT_EQ(bench.envelope.stage[0], Stage::idle);
}

TEST(AmpEnvelopeTest, LegatoKeepsAStillGatedVoiceFromRetriggering) {
    for (const bool legato : {true, false}) {
        EnvelopeBench bench;
        // Decay 0.01 s and Sustain 0.5 put the envelope at 0.5 well before the 4800 samples (0.1
        // s) are up.
        setValue(bench.envelope, P::decay, 0.01);
        setValue(bench.envelope, P::sustain, 0.5);
        setValue(bench.envelope, P::legato, legato ? 1.0 : 0.0);
        bench.play({noteOn(60)});
        for (int n = 0; n < 4800; ++n) bench.play();
        ASSERT_DOUBLE_EQ(bench.value(), 0.5);
        bench.play({noteOn(62)}); // takes over the gated voice of the one-voice lane
        // With legato the second note keeps the sustain stage and level. Without it, the attack
        // restarts from 0.5, so after one sample the level lies between 0.5 and 0.6.
        if (legato) {
            EXPECT_EQ(bench.envelope.stage[0], Stage::sustain);
            EXPECT_DOUBLE_EQ(bench.value(), 0.5);
        } else {
            EXPECT_EQ(bench.envelope.stage[0], Stage::attack);
            EXPECT_GT(bench.value(), 0.5) << "the attack rises from the current level";
            EXPECT_LT(bench.value(), 0.6);
        }
    }
}

// Records voice 0's first 100 envelope values, then starts note 64 on voice 1 a hundred samples
// later. Voice 1 must reproduce those values sample for sample. Its lane output on the left must
// match too, since the source's left is 1. Voices 2 and 3, never played, must stay at 0.
TEST(AmpEnvelopeTest, EveryVoiceRunsItsOwnEnvelope) {
    EnvelopeBench bench(4);
    std::vector<double> voice0;
    bench.play({noteOn(60)});
    voice0.push_back(bench.value(0));
    for (int n = 1; n < 100; ++n) {
        bench.play();
        voice0.push_back(bench.value(0));
    }
    bench.play({noteOn(64)}); // voice 1, a hundred samples later
    EXPECT_EQ(bench.value(1), voice0[0]);
    for (int n = 1; n < 100; ++n) {
        bench.play();
        ASSERT_EQ(bench.value(1), voice0[n]) << n;
        ASSERT_EQ(bench.runner.lane.voiceState.left[1], voice0[n]);
    }
    EXPECT_EQ(bench.value(2), 0.0);
    EXPECT_EQ(bench.value(3), 0.0);
}

// The probe gain kernel sits after the envelope, receiving slot 0 at amount 0.25, so gain = 2 ×
// (0.5 + 0.25 × envelope). After 200 samples the attack is long over and Sustain 1 holds the
// envelope at 1, giving 2 × 0.75 = 1.5. Switched off, the envelope must output 0, the gain must
// return to 1.0, and the source's (1, 0.5) must pass unchanged.
TEST(AmpEnvelopeTest, SendsTheEnvelopeAsModulationAndZeroWhenOff) {
    EnvelopeBench bench;
    test::ProbeGainKernel target; // gain 0...2, at 1 (normalised 0.5)
    bench.runner.add(target);
    bench.envelope.setModulationTarget(0, &target.parameters[test::ProbeGainKernel::gainParameter]);
    test::setModulationAmount(bench.envelope, 0, 0.25);

    bench.play({noteOn(60)});
    for (int n = 0; n < 200; ++n) {
        bench.play();
        ASSERT_NEAR(target.gain[0], 2.0 * (0.5 + 0.25 * bench.value()), 1e-12) << n;
    }
    EXPECT_DOUBLE_EQ(target.gain[0], 1.5);

    setValue(bench.envelope, P::on, 0.0);
    bench.play();
    bench.play();
    EXPECT_EQ(bench.value(), 0.0);
    EXPECT_DOUBLE_EQ(target.gain[0], 1.0) << "the target falls back to its own value";
    EXPECT_EQ(bench.play(), (StereoFrame{1.0, 0.5})) << "audio passes unchanged";
}

} // namespace
} // namespace vemo
