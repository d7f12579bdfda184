// A note's road through an Instrument lane: oscillator, filter and envelope, with the pitch
// processors before them and the level kernels after.

#include "core/engine/ModuleFactories.h"
#include "core/engine/RandomState.h"
#include "core/kernels/audio/AmpEnvelopeModuleKernel.h"
#include "core/kernels/audio/StereoLevelKernels.h"
#include "core/kernels/audio/VAFilterModuleKernel.h"
#include "core/kernels/audio/VAOscillatorModuleKernel.h"
#include "core/kernels/modulation/GlideModuleKernel.h"
#include "core/kernels/modulation/PitchBendModuleKernel.h"
#include "core/kernels/modulation/StaticPitchKernels.h"
#include "core/kernels/modulation/VibratoModuleKernel.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/LaneRunner.h"
#include "tests/support/ParameterValues.h"
#include "tests/support/RenderHarness.h"
#include "tests/support/SignalMeasures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vemo {
namespace {

using test::LaneRunner;
using test::noteOff;
using test::noteOn;
using test::setValue;

/// VA Oscillator (Sine, Level at full), VA Filter and Amp Envelope at their defaults.
struct MainRoad {
    // Adds the kernels in the order oscillator, filter, envelope, so the filter works on the
    // oscillator's output and the envelope shapes the filter's output. add returns the runner,
    // which allows the chained calls. Voice count and sample rate default to one voice at 48000
    // Hz.
    explicit MainRoad(int voices = 1, double rate = 48000.0)
        : runner(ModuleLaneType::instrument, voices, rate) {
        runner.add(oscillator).add(filter).add(envelope);
        setValue(oscillator, VAOscillatorModuleParameter::waveform,
                 static_cast<double>(VAOscillatorModuleParameterWaveformItem::sine));
        setValue(oscillator, VAOscillatorModuleParameter::level, 1.0);
    }
    // Feeds silence, because an Instrument lane's sound comes from its oscillator. Only the MIDI
    // varies between calls.
    StereoFrame play(const MIDIMessageVector& midi = {}) { return runner.run(StereoFrame{}, midi); }

    // The kernels are plain members, so tests can read their state (envelope.output, attackCoef,
    // voice buffers) directly.
    LaneRunner runner;
    VAOscillatorModuleKernel oscillator;
    VAFilterModuleKernel filter;
    AmpEnvelopeModuleKernel envelope;
};

// Plays note 69 (440 Hz in standard MIDI tuning). The sample carrying the note counts as attack
// sample 1, and counting continues until the envelope is exactly 1.0. The expected 48 samples
// equal 0.001 s × 48000. After 0.1 s of settling, one full second is measured: left must equal
// right, and the peak and the 440 Hz amplitude must be near 1. The 880 Hz component must be below
// 1e-6.
TEST(MainRoadTest, ANoteSoundsAsA440HertzSineShapedByTheEnvelope) {
    MainRoad road;
    for (int n = 0; n < 100; ++n)
        ASSERT_EQ(road.play(), (StereoFrame{0.0, 0.0})) << "silent before the note, " << n;

    road.play({noteOn(69, 100)});
    int attackSamples = 1;
    // The 1000 limit ends the loop if the envelope never reaches 1.0. attackSamples then reads
    // 1000 and the expectation fails instead of the test hanging.
    while (road.envelope.output[0] < 1.0 && attackSamples < 1000) {
        road.play();
        ++attackSamples;
    }
    EXPECT_EQ(attackSamples, 48) << "Attack 0.001 s at 48000 Hz";
    EXPECT_NEAR(road.envelope.attackCoef[0], 0.969913, 1e-6);
    EXPECT_NEAR(road.envelope.attackBase[0], 0.039113, 1e-6);

    // 4800 samples are 0.1 s at 48000 Hz.
    for (int n = 0; n < 4800; ++n) road.play(); // past the filter's settling
    std::vector<double> left;
    for (int n = 0; n < 48000; ++n) {
        const StereoFrame y = road.play();
        ASSERT_EQ(y.left, y.right) << n;
        left.push_back(y.left);
    }
    EXPECT_NEAR(test::peak(left), 1.0, 0.002);
    EXPECT_NEAR(test::toneAmplitude(left, 440.0, 48000.0), 1.0, 0.002);
    EXPECT_LT(test::toneAmplitude(left, 880.0, 48000.0), 1e-6) << "a pure sine";

    road.play({noteOff(69)});
    int releaseSamples = 1;
    while (road.play().left != 0.0 && releaseSamples < 48000) ++releaseSamples;
    EXPECT_NEAR(releaseSamples + 1, 24000, 10) << "Release 0.5 s";
    // Output must stay exactly zero for a further second after the release ends.
    for (int n = 0; n < 48000; ++n) ASSERT_EQ(road.play(), (StereoFrame{0.0, 0.0})) << n;
}

// Runs the same chain through RenderHarness as an AudioToolbox music device, with the lane routed
// from and to external bus 0. A parameter's address is the module address OR-ed with its parameter
// index. The first 512-frame buffer sets waveform and level at frame 0 and sends note-on 0x90 69
// 100 at frame 100. Frames 0 to 99 must be zero and frame 100 nonzero, so the note must start on
// its own frame and not at the buffer's start.
TEST(MainRoadTest, AHostNoteAtFrame100OfABufferSoundsFromThatFrame) {
    test::RenderHarness host(kAudioUnitType_MusicDevice, 48000.0);
    const LaneRouting external0{LaneRoutingType::external, 0};
    const std::size_t lane = host.addLane(ModuleLaneType::instrument, external0, external0);
    auto& oscillator = host.append<VAOscillatorModuleKernel>(lane);
    host.append<VAFilterModuleKernel>(lane);
    host.append<AmpEnvelopeModuleKernel>(lane);
    const uint64_t waveform =
        oscillator.moduleAddress | static_cast<uint64_t>(VAOscillatorModuleParameter::waveform);
    const uint64_t level =
        oscillator.moduleAddress | static_cast<uint64_t>(VAOscillatorModuleParameter::level);

    ASSERT_EQ(host.render(512, {test::RenderHarness::parameterEvent(0, waveform, 1.0f),
                                test::RenderHarness::parameterEvent(0, level, 1.0f),
                                test::RenderHarness::midiEvent(100, {0x90, 69, 100})}),
              noErr);
    for (int n = 0; n < 100; ++n) ASSERT_EQ(host.outputLeft[n], 0.0f) << "frame " << n;
    EXPECT_NE(host.outputLeft[100], 0.0f) << "the note sounds from its frame";

    // The first 10 buffers (5120 frames, about 0.107 s) are left out while the filter and envelope
    // settle. The remaining 90 × 512 = 46080 frames are measured.
    std::vector<double> left;
    for (int buffer = 0; buffer < 100; ++buffer) {
        ASSERT_EQ(host.render(512), noErr);
        for (int n = 0; n < 512; ++n) {
            ASSERT_EQ(host.outputLeft[n], host.outputRight[n]);
            if (buffer >= 10) left.push_back(host.outputLeft[n]);
        }
    }
    EXPECT_NEAR(test::peak(left), 1.0, 0.002);
    EXPECT_NEAR(test::toneAmplitude(left, 440.0, 48000.0), 1.0, 0.002);

    // The note-off (0x80) is stamped with the harness's current sampleTime.
    ASSERT_EQ(host.render(512, {test::RenderHarness::midiEvent(host.sampleTime, {0x80, 69, 0})}),
              noErr);
    // silentFrom goes back to -1 at every nonzero frame, so after the loop it holds the first
    // frame of the last unbroken silent run. That is the frame from which output stayed zero. The
    // 512 × (buffer + 1) offset counts the note-off buffer as frames 0 to 511.
    int silentFrom = -1;
    for (int buffer = 0; buffer < 100; ++buffer) {
        ASSERT_EQ(host.render(512), noErr);
        for (int n = 0; n < 512; ++n) {
            if (host.outputLeft[n] != 0.0f)
                silentFrom = -1;
            else if (silentFrom < 0)
                silentFrom = 512 * (buffer + 1) + n;
        }
    }
    EXPECT_NEAR(silentFrom, 24000, 10) << "silent 0.5 s after the note-off, and from then on";
}

// For 2, 4 and 8 voices, plays a chord of the first `voices` notes on one polyphonic lane and each
// note alone on its own one-voice lane. From sample 1000, one note is released every 200 samples.
// Voice v of the poly lane must equal the mono lane playing notes[v] exactly on every sample. The
// check therefore also requires the v-th chord note to sound on voice v.
TEST(MainRoadTest, EveryVoiceOfAPolyphonicLaneSoundsLikeItsOwnMonophonicLane) {
    const uint8_t notes[8] = {48, 55, 60, 64, 67, 71, 74, 79};
    for (const int voices : {2, 4, 8}) {
        MainRoad poly(voices);
        std::vector<std::unique_ptr<MainRoad>> mono;
        MIDIMessageVector chord;
        for (int v = 0; v < voices; ++v) {
            mono.push_back(std::make_unique<MainRoad>(1));
            chord.push_back(noteOn(notes[v]));
        }
        // Each road gets the same settings, including the envelope's modulation of filter
        // frequency by 0.3, so voice count is the only difference between the lanes.
        auto configure = [](MainRoad& road) {
            setValue(road.filter, VAFilterModuleParameter::frequency, 800.0);
            setValue(road.filter, VAFilterModuleParameter::resonance, 0.6);
            setValue(road.oscillator, VAOscillatorModuleParameter::waveform,
                     static_cast<double>(VAOscillatorModuleParameterWaveformItem::triangle));
            setValue(road.oscillator, VAOscillatorModuleParameter::sync, 2.5);
            setValue(road.envelope, AmpEnvelopeModuleParameter::sustain, 0.4);
            // The envelope opens each voice's filter by its own amount.
            road.envelope.setModulationTarget(
                0, &road.filter
                        .parameters[static_cast<std::size_t>(VAFilterModuleParameter::frequency)]);
            test::setModulationAmount(road.envelope, 0, 0.3);
        };
        configure(poly);
        for (auto& m : mono) configure(*m);

        for (int n = 0; n < 3000; ++n) {
            MIDIMessageVector midi;
            if (n == 0) midi = chord;
            // Releases notes[0], notes[1] and so on at samples 1000, 1200 and onward, one for each
            // voice. With 8 voices the last release comes at 2400, leaving 600 samples of release
            // before the run ends at 3000.
            if (n >= 1000 && n % 200 == 0 && (n - 1000) / 200 < voices)
                midi.push_back(noteOff(notes[(n - 1000) / 200]));
            poly.play(midi);
            for (int v = 0; v < voices; ++v) {
                MIDIMessageVector own;
                // Filtering on data1 works because every message sent here is a note-on or
                // note-off whose data1 is the note number.
                for (const MIDIMessage& m : midi)
                    if (m.data1 == notes[v]) own.push_back(m);
                mono[v]->play(own);
                ASSERT_EQ(poly.runner.lane.voiceState.left[v],
                          mono[v]->runner.lane.voiceState.left[0])
                    << voices << " voices, voice " << v << ", sample " << n;
            }
        }
    }
}

// Eight voices play a four-note chord every 500 samples and release it 250 samples later. Warm-up
// runs two such cycles, then 48000 counted samples cover 96 more. The ternary only picks among the
// three prebuilt vectors, and play takes a const reference, so the loop builds no vector of its
// own.
TEST(MainRoadTest, RenderingAllocatesNothing) {
    MainRoad road(8);
    const MIDIMessageVector chord{noteOn(60), noteOn(64), noteOn(67), noteOn(71)};
    const MIDIMessageVector release{noteOff(60), noteOff(64), noteOff(67), noteOff(71)};
    const MIDIMessageVector none;
    for (int n = 0; n < 1000; ++n)
        road.play(n % 500 == 0 ? chord : n % 500 == 250 ? release : none);

    test::AllocationCounter counter;
    for (int n = 0; n < 48000; ++n)
        road.play(n % 500 == 0 ? chord : n % 500 == 250 ? release : none);
    EXPECT_EQ(counter.count(), 0u);
}

// A kind's factory type, its expected adapter parameterCount() and its expected isModulator()
// answer.
struct KindCase {
    int type;
    uint64_t count;
    bool modulator;
};

// Every kind listed here must come from its factory with the listed parameter count and modulator
// flag; the counts agree with the conformance table's rows. Kinds with any parameters must make
// parameter 0 a flag whose default is 1.0f. Note Pad, with none, skips that check.
TEST(MainRoadTest, FactoriesMakeEveryKindWithItsParameterCount) {
    const KindCase kinds[] = {
        {1, 15, true},  // Amp Envelope
        {4, 2, false},  // Balance
        {17, 3, false}, // Dual Pan
        {22, 4, false}, // Fixed Pitch
        {25, 4, false}, // Glide
        {27, 2, false}, // Level
        {35, 2, false}, // Mid-Side
        {44, 0, false}, // Note Pad
        {48, 3, false}, // Phase Inverter
        {50, 3, false}, // Pitch Bend
        {52, 3, false}, // Pitch Ratio
        {55, 3, false}, // Relative Pitch
        {61, 3, false}, // Stereo Pan
        {64, 5, false}, // VA Filter
        {65, 7, false}, // VA Oscillator
        {67, 5, false}, // Vibrato
        {69, 3, false}, // Volume
    };
    for (const KindCase& k : kinds) {
        const std::unique_ptr<ModuleAdapter> adapter = makeModuleAdapter(k.type);
        ASSERT_NE(adapter, nullptr) << "type " << k.type;
        EXPECT_EQ(adapter->parameterCount(), k.count) << "type " << k.type;
        EXPECT_EQ(adapter->isModulator(), k.modulator) << "type " << k.type;
        if (k.count == 0) continue;
        // Parameter 0 is "On", a flag that starts on.
        EXPECT_EQ(adapter->kernel()->parameters[0].binding(), KernelParameter::Binding::flag)
            << "type " << k.type;
        EXPECT_EQ(adapter->defaultValueForParameterAt(0), 1.0f) << "type " << k.type;
    }
}

/// Sets every own parameter of a kernel to a random value of its kind.
void randomize(ModuleKernel& k, RandomState& random, bool ramp) {
    // Only own parameters are set; any parameters after ownParameterCount() keep their values.
    for (std::size_t i = 0; i < k.ownParameterCount(); ++i) {
        KernelParameter& p = k.parameters[i];
        double value = nextUniform(random);
        // An integer parameter gets a whole number from 0 to maxValue. Parameter 0, the On flag,
        // is on with probability 0.9, so most runs keep each kernel active. Other flags are
        // rounded to 0 or 1. All other bindings get the raw draw.
        if (p.binding() == KernelParameter::Binding::integer)
            value = std::floor(value * (p.maxValue + 1.0));
        else if (p.binding() == KernelParameter::Binding::flag)
            value = i == 0 ? (value < 0.9 ? 1.0 : 0.0) : std::round(value); // mostly on
        // With ramp set, the new value is approached over the draw × 512, truncated to a whole
        // sample count. Without it, the ramp length is 0.
        p.setRampTarget(value, ramp ? static_cast<int64_t>(nextUniform(random) * 512) : 0);
    }
}

// Runs 300 trials, each at a random sample rate and voice count. Each trial uses a 13-kernel
// chain: five pitch kernels, then oscillator, filter and envelope, then five level kernels. Each
// kernel starts at random settings, and the envelope modulates filter frequency, filter resonance
// and oscillator sync by random amounts. Each trial plays 1500 samples of random MIDI and
// re-randomizes with ramps at samples 250, 750 and 1250. Every voice's left, right and pitch must
// stay finite. Fixing the seed counter first makes every run draw the same trials.
TEST(MainRoadTest, RandomSettingsAndNotePatternsNeverGiveNonFiniteSamples) {
    setRandomSeedCounterForTesting(20240517);
    RandomState random;
    seedRandomState(random);
    const double rates[] = {8000.0, 22050.0, 44100.0, 48000.0, 96000.0};
    const int voiceCounts[] = {1, 2, 4, 8};

    for (int trial = 0; trial < 300; ++trial) {
        // The moduli 5 and 4 match the array sizes, so every rate and voice count can be chosen.
        const double rate = rates[nextRandom(random) % 5];
        const int voices = voiceCounts[nextRandom(random) % 4];
        // The runner and all kernels are local to the trial, so each trial starts with fresh
        // state.
        LaneRunner runner(ModuleLaneType::instrument, voices, rate);
        PitchBendModuleKernel bend;
        GlideModuleKernel glide;
        VibratoModuleKernel vibrato;
        RelativePitchModuleKernel relative;
        PitchRatioModuleKernel ratio;
        VAOscillatorModuleKernel oscillator;
        VAFilterModuleKernel filter;
        AmpEnvelopeModuleKernel envelope;
        BalanceModuleKernel balance;
        DualPanModuleKernel dualPan;
        PhaseInverterModuleKernel inverter;
        LevelModuleKernel level;
        VolumeModuleKernel volume;
        ModuleKernel* chain[] = {&bend,       &glide,  &vibrato,  &relative, &ratio,
                                 &oscillator, &filter, &envelope, &balance,  &dualPan,
                                 &inverter,   &level,  &volume};
        for (ModuleKernel* k : chain) {
            runner.add(*k);
            randomize(*k, random, false);
        }
        // The envelope opens the filter and drives the oscillator's sync and level.
        const VAFilterModuleParameter filterTargets[] = {VAFilterModuleParameter::frequency,
                                                         VAFilterModuleParameter::resonance};
        for (std::size_t s = 0; s < 2; ++s) {
            envelope.setModulationTarget(
                static_cast<uint32_t>(s),
                &filter.parameters[static_cast<std::size_t>(filterTargets[s])]);
            // 2u − 1 maps a draw in [0, 1) onto an amount in [−1, 1).
            test::setModulationAmount(envelope, s, 2.0 * nextUniform(random) - 1.0);
        }
        envelope.setModulationTarget(
            2, &oscillator.parameters[static_cast<std::size_t>(VAOscillatorModuleParameter::sync)]);
        test::setModulationAmount(envelope, 2, 2.0 * nextUniform(random) - 1.0);

        for (int n = 0; n < 1500; ++n) {
            MIDIMessageVector midi;
            // r and note are drawn on every sample, even when no event is sent. A single r picks
            // at most one event per sample: note-on 2%, note-off 1.5%, sustain pedal (controller
            // 64) 0.5%, pitch bend 0.5%, all-notes-off (controller 123) 0.1%, and nothing
            // otherwise. A note-on's velocity is 1 + note % 127, between 1 and 127 and never 0.
            const double r = nextUniform(random);
            const auto note = static_cast<uint8_t>(nextRandom(random) % 128);
            if (r < 0.02)
                midi.push_back(noteOn(note, static_cast<uint8_t>(1 + note % 127)));
            else if (r < 0.035)
                midi.push_back(noteOff(note));
            else if (r < 0.04)
                midi.push_back(test::controlChange(64, note));
            else if (r < 0.045)
                midi.push_back({0xE0, static_cast<uint8_t>(note), static_cast<uint8_t>(note)});
            else if (r < 0.046)
                midi.push_back(test::controlChange(123, 0));
            // True at samples 250, 750 and 1250 of each trial.
            if (n % 500 == 250) {
                for (ModuleKernel* k : chain) randomize(*k, random, true);
            }
            runner.run(StereoFrame{}, midi);
            const LaneVoiceState& state = runner.lane.voiceState;
            for (int v = 0; v < voices; ++v) {
                ASSERT_TRUE(std::isfinite(state.left[v]) && std::isfinite(state.right[v]) &&
                            std::isfinite(state.pitch[v]))
                    << "trial " << trial << " (" << rate << " Hz, " << voices << " voices), sample "
                    << n << ", voice " << v << ": " << state.left[v] << " " << state.right[v]
                    << " pitch " << state.pitch[v];
            }
        }
    }
}

} // namespace
} // namespace vemo
