// Every module kind through its factory: the parameter table, the "On" switch, the voice-count
// variants, random settings and real-time safety. Every one of the 71 kinds must have a kernel.

#include "core/engine/ModuleFactories.h"
#include "core/engine/RandomState.h"
#include "core/kernels/audio/NoiseOscillatorModuleKernel.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/LaneRunner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

namespace vemo {
namespace {

using test::LaneRunner;

// One row of the table the tests check each kind against. type is the number given to
// makeModuleAdapter, and name labels the test and its failure messages. The two counts are
// compared with the kernel's own parameters and the adapter's full parameter list. modulator is
// the expected isModulator() answer, and lanes picks the lanes that the lane-looping tests run on.
// In every modulator row parameterCount is ownParameters plus 8 (Amp Envelope: 7 own, 15 in all).
// In every other row the two counts are equal.
struct Kind {
    int type;
    const char* name;
    // Compared with kernel.ownParameterCount(), while parameterCount is compared with
    // adapter->parameterCount().
    std::size_t ownParameters;
    bool modulator;
    std::size_t parameterCount;
    const char* lanes; ///< lane types that accept the kind: A(udio), I(nstrument), M(IDI)
};

// Rows run in type order from 0 to 70, so a row's type equals its index. INSTANTIATE_TEST_SUITE_P
// runs every test once for each row.
const Kind kinds[] = {
    {0, "All Pass", 4, false, 4, "A"},
    {1, "Amp Envelope", 7, true, 15, "I"},
    {2, "Arpeggiator", 7, false, 7, "M"},
    {3, "Audio-to-Mod", 2, true, 10, "AI"},
    {4, "Balance", 2, false, 2, "AI"},
    {5, "Chord", 25, false, 25, "M"},
    {6, "Chorus", 5, false, 5, "A"},
    {7, "Clipper", 3, false, 3, "AI"},
    {8, "Comb Filter", 10, false, 10, "AI"},
    {9, "Control Change", 4, false, 4, "M"},
    {10, "Compressor", 9, false, 9, "A"},
    {11, "Correlation", 1, false, 1, "AI"},
    {12, "DC Blocker", 2, false, 2, "AI"},
    {13, "Degrader", 4, false, 4, "AI"},
    {14, "Digital Delay", 9, false, 9, "A"},
    {15, "Distortion", 6, false, 6, "AI"},
    {16, "DS Oscillator", 5, false, 5, "AI"},
    {17, "Dual Pan", 3, false, 3, "AI"},
    {18, "Envelope Generator", 13, true, 21, "IM"},
    {19, "Envelope Follower", 5, true, 13, "A"},
    {20, "EQ Band", 5, false, 5, "A"},
    {21, "Euclid", 9, false, 9, "M"},
    {22, "Fixed Pitch", 4, false, 4, "AI"},
    {23, "Flanger", 5, false, 5, "A"},
    {24, "FM Operator", 5, false, 5, "AI"},
    {25, "Glide", 4, false, 4, "I"},
    {26, "LFO", 11, true, 19, "AIM"},
    {27, "Level", 2, false, 2, "AI"},
    {28, "Macro", 2, true, 10, "AIM"},
    {29, "Macro Button", 3, true, 11, "AM"},
    {30, "Meter", 2, false, 2, "AI"},
    {31, "MIDI Capture", 2, false, 2, "M"},
    {32, "MIDI Channel", 3, false, 3, "M"},
    {33, "MIDI Logger", 1, false, 1, "IM"},
    {34, "MIDI Source", 5, true, 13, "IM"},
    {35, "Mid-Side", 2, false, 2, "A"},
    {36, "Mono", 2, false, 2, "M"},
    {37, "Multiply-Add", 4, true, 12, "AIM"},
    {38, "Noise Gate", 7, false, 7, "A"},
    {39, "Noise Oscillator", 3, false, 3, "AI"},
    {40, "Note Chance", 2, false, 2, "M"},
    {41, "Note Echo", 8, false, 8, "M"},
    {42, "Note Event", 5, false, 5, "M"},
    {43, "Note Length", 5, false, 5, "M"},
    {44, "Note Pad", 0, false, 0, "AIM"},
    {45, "Note Range", 4, false, 4, "M"},
    {46, "Oscilloscope", 1, false, 1, "A"},
    {47, "Panic", 1, false, 1, "M"},
    {48, "Phase Inverter", 3, false, 3, "AI"},
    {49, "Phaser", 4, false, 4, "A"},
    {50, "Pitch Bend", 3, false, 3, "I"},
    {51, "Pitch Follower", 2, true, 10, "AI"},
    {52, "Pitch Ratio", 3, false, 3, "AI"},
    {53, "Random", 12, true, 20, "AIM"},
    {54, "Rectifier", 3, false, 3, "AI"},
    {55, "Relative Pitch", 3, false, 3, "AI"},
    {56, "Reverb", 9, false, 9, "A"},
    {57, "Ring Mod", 3, false, 3, "A"},
    {58, "Scale", 14, false, 14, "M"},
    {59, "Simple LFO", 5, true, 13, "AIM"},
    {60, "Stereo Delay", 17, false, 17, "A"},
    {61, "Stereo Pan", 3, false, 3, "A"},
    {62, "Strummer", 9, false, 9, "M"},
    {63, "Transposer", 2, false, 2, "M"},
    {64, "VA Filter", 5, false, 5, "AI"},
    {65, "VA Oscillator", 7, false, 7, "AI"},
    {66, "Velocity", 5, false, 5, "M"},
    {67, "Vibrato", 5, false, 5, "AI"},
    {68, "Voice Activity", 1, false, 1, "I"},
    {69, "Volume", 3, false, 3, "AI"},
    {70, "VPS Oscillator", 5, false, 5, "AI"},
};

// gtest finds this overload by argument-dependent lookup in Kind's namespace and uses it to print
// a parameter in failure output. A failing case therefore shows its name instead of the struct's
// raw bytes.
void PrintTo(const Kind& k, std::ostream* os) {
    *os << k.name;
}

// Builds the per-kind test name. gtest accepts only letters, digits and underscores there, so
// spaces and hyphens are dropped: "Mid-Side" becomes "MidSide" and "DS Oscillator" becomes
// "DSOscillator".
std::string testName(const testing::TestParamInfo<Kind>& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
}

// True when the lane letter appears in the row's lanes string; for example "AIM" accepts 'I',
// while "A" rejects it.
bool accepts(const Kind& k, char lane) {
    return std::string(k.lanes).find(lane) != std::string::npos;
}

// Any letter other than 'A' or 'I' maps to the MIDI lane, so the only letters expected here are
// the three used in the table.
ModuleLaneType laneType(char lane) {
    return lane == 'A'   ? ModuleLaneType::audio
           : lane == 'I' ? ModuleLaneType::instrument
                         : ModuleLaneType::midi;
}

/// A fresh kernel with repeatable random state.
std::unique_ptr<ModuleAdapter> make(const Kind& k) {
    // Both seeds are reset before every construction, so two adapters of one kind made within a
    // test start from the same random state. That lets separately made kernels be compared sample
    // for sample.
    setRandomSeedCounterForTesting(12345);
    NoiseOscillatorModuleKernel::setSeedForTesting(12345);
    // Returns null for a type with no kernel; SetUp turns that into a failure that names the kind.
    return makeModuleAdapter(k.type);
}

/// The input of sample n: a stereo sine on Audio lanes, a few notes and controllers for the
/// others.
StereoFrame audioAt(int n) {
    // Left and right use different frequencies and amplitudes, so a kernel that swaps or mixes the
    // channels changes the frame. Both channels stay within ±0.5.
    return {0.5 * std::sin(n * 0.0627), 0.4 * std::cos(n * 0.0411)};
}
MIDIMessageVector midiAt(int n) {
    // The pattern repeats every 2400 samples: note 60 starts at 10 and notes 64 and 67 at 300. At
    // 900 come a modulation-wheel controller and a channel-1 pitch-bend message (status 0xE0).
    // Note-offs follow at 1200 and 1800. Every note started in a period is also ended in it.
    switch (n % 2400) {
    case 10:
        return {test::noteOn(60, 100)};
    case 300:
        return {test::noteOn(64, 90), test::noteOn(67, 80)};
    case 900:
        return {test::controlChange(1, 64), MIDIMessage{0xE0, 0, 80}};
    case 1200:
        return {test::noteOff(60), test::noteOff(64)};
    case 1800:
        return {test::noteOff(67, 30)};
    default:
        return {};
    }
}

class KernelConformanceTest : public testing::TestWithParam<Kind> {
protected:
    // An ASSERT inside SetUp stops the test before its body runs, so no test body dereferences a
    // null adapter.
    void SetUp() override {
        adapter = make(GetParam());
        ASSERT_NE(adapter, nullptr) << GetParam().name << " has no kernel";
    }
    std::unique_ptr<ModuleAdapter> adapter;
};

// Panic's parameter 0 is a trigger rather than the On flag. Note Pad is skipped because its table
// row has no parameters, so parameters[0] cannot be read for it. Every other kind must bind
// parameter 0 to the kernel's own enabled flag. The loop then requires every entry of
// kernel.parameters to have some binding.
TEST_P(KernelConformanceTest, ParameterTableMatchesTheKind) {
    const Kind& k = GetParam();
    ModuleKernel& kernel = *adapter->kernel();
    EXPECT_EQ(adapter->parameterCount(), k.parameterCount);
    EXPECT_EQ(adapter->isModulator(), k.modulator);
    EXPECT_EQ(kernel.ownParameterCount(), k.ownParameters);
    const std::string name = k.name;
    if (name == "Panic") {
        EXPECT_EQ(kernel.parameters[0].binding(), KernelParameter::Binding::trigger);
    } else if (name != "Note Pad") {
        EXPECT_EQ(kernel.parameters[0].boolValue, &kernel.enabled) << "parameter 0 is On";
    }
    for (std::size_t i = 0; i < kernel.parameters.size(); ++i) {
        EXPECT_NE(kernel.parameters[i].binding(), KernelParameter::Binding::none)
            << "parameter " << i << " is bound";
    }
}

// Switches the kind off through parameter 0 and checks, on each lane it accepts, that it changes
// nothing. Audio and Instrument lanes must return the input frame exactly and keep each voice's
// pitch at its note pitch. MIDI lanes must pass the incoming messages unchanged. Modulators must
// output exactly zero on voices 0 to 3. Instrument lanes run four voices, the others one.
TEST_P(KernelConformanceTest, SwitchedOffItLeavesAudioMIDIAndPitchAlone) {
    const Kind& k = GetParam();
    // Per the parameter-table test, these two kinds have no On flag at parameter 0, so setting
    // parameter 0 to zero would not switch them off.
    if (std::string(k.name) == "Panic" || std::string(k.name) == "Note Pad") GTEST_SKIP();
    for (const char lane : std::string(k.lanes)) {
        // A fresh adapter for each lane keeps state left by one lane's run from reaching the next.
        auto a = make(k);
        ModuleKernel& kernel = *a->kernel();
        LaneRunner runner(laneType(lane), lane == 'I' ? 4 : 1);
        runner.add(kernel);
        // Parameter 0 is set to zero before any sample is processed, so the kernel is off from its
        // first sample.
        LaneRunner::set(kernel, 0, 0.0);
        runner.run(); // the lane's note flush after the module joined
        for (int n = 0; n < 3000; ++n) {
            // Instrument lanes get silent input, so with the kernel off their output must stay
            // exactly silent even while notes arrive.
            const StereoFrame in = lane == 'A' ? audioAt(n) : StereoFrame{};
            const MIDIMessageVector midi = midiAt(n);
            const StereoFrame out = runner.run(in, midi);
            // MIDI lanes carry no audio or pitch, so only their message stream is checked.
            if (lane != 'M') {
                ASSERT_EQ(out, in) << k.name << " on lane " << lane << ", sample " << n;
                const LaneVoiceState& v = runner.lane.voiceState;
                for (int voice = 0; voice < v.voiceCount; ++voice) {
                    ASSERT_EQ(v.pitch[voice], v.notePitch[voice])
                        << k.name << " on lane " << lane << ", sample " << n;
                }
            }
            if (lane == 'M') {
                ASSERT_EQ(runner.midiOut, midi) << k.name << ", sample " << n;
            }
            // Indexes 0 to 3 are checked on every lane, whatever its voice count.
            if (k.modulator) {
                for (int voice = 0; voice < 4; ++voice) {
                    ASSERT_EQ(kernel.output[voice], 0.0) << k.name << ", sample " << n;
                }
            }
        }
    }
}

// For kinds that accept Instrument lanes, plays the same single note on 1, 2, 4 and 8 voices. Each
// sample records four values for voice 0: left, right, pitch and modulation output. That gives
// 2400 × 4 = 9600 entries per trace. The 2-, 4- and 8-voice traces must equal the one-voice trace
// exactly.
TEST_P(KernelConformanceTest, VoiceCountVariantsAgreeOnTheVoicesTheyShare) {
    const Kind& k = GetParam();
    if (!accepts(k, 'I')) GTEST_SKIP() << "runs one voice only";
    // traces[0] holds the one-voice run, the reference for the others.
    std::vector<std::vector<double>> traces;
    for (int voices : {1, 2, 4, 8}) {
        auto a = make(k);
        ModuleKernel& kernel = *a->kernel();
        LaneRunner runner(ModuleLaneType::instrument, voices);
        runner.add(kernel);
        std::vector<double> trace;
        for (int n = 0; n < 2400; ++n) {
            // One note at a time, so it always sounds on voice 0.
            MIDIMessageVector midi;
            if (n == 10) midi = {test::noteOn(62, 100)};
            if (n == 1500) midi = {test::noteOff(62)};
            runner.run({}, midi);
            const LaneVoiceState& v = runner.lane.voiceState;
            trace.push_back(v.left[0]);
            trace.push_back(v.right[0]);
            trace.push_back(v.pitch[0]);
            // Random's voices draw in turn from one generator, so the values voice 0 draws
            // depend on how many voices draw with it.
            trace.push_back(std::string(k.name) == "Random" ? 0.0 : kernel.output[0]);
        }
        traces.push_back(std::move(trace));
    }
    for (std::size_t t = 1; t < traces.size(); ++t) {
        for (std::size_t i = 0; i < traces[0].size(); ++i) {
            ASSERT_EQ(traces[t][i], traces[0][i])
                << k.name << ": " << (1 << t) << " voices differ at sample " << i / 4;
        }
    }
}

// On each accepted lane, tries 120 random settings and holds each for 200 samples while notes
// arrive. Lane output, each voice's left and right, and the kernel's output for each voice must
// stay finite. Every outgoing message with a nonzero status must have data bytes below 128. The
// generator is seeded once with 99 and shared across lanes, so each lane gets different settings,
// but every run repeats them.
TEST_P(KernelConformanceTest, RandomSettingsKeepEveryOutputFinite) {
    const Kind& k = GetParam();
    std::mt19937 random(99);
    for (const char lane : std::string(k.lanes)) {
        auto a = make(k);
        ModuleKernel& kernel = *a->kernel();
        LaneRunner runner(laneType(lane), lane == 'I' ? 8 : 1);
        runner.add(kernel);
        for (int setting = 0; setting < 120; ++setting) {
            for (std::size_t i = 0; i < kernel.parameters.size(); ++i) {
                const KernelParameter& p = kernel.parameters[i];
                const double u = std::uniform_real_distribution<double>(0.0, 1.0)(random);
                // An integer parameter gets floor(u × (maxValue + 1)). Because u < 1, this gives
                // each whole value from 0 to maxValue with equal chance; for maxValue 3, u of 0.8
                // gives floor(3.2) = 3. Other bindings get the raw draw from [0, 1).
                const double value = p.binding() == KernelParameter::Binding::integer
                                         ? std::floor(u * (p.maxValue + 1))
                                         : u;
                a->setUIValueForParameter(static_cast<float>(value), i);
            }
            // Runs only after every parameter of the setting has been set, and before any of its
            // 200 samples.
            for (KernelParameter& p : kernel.parameters) p.jumpToUIValue();
            for (int n = 0; n < 200; ++n) {
                // t keeps counting across settings, so the note pattern continues instead of
                // restarting with each setting.
                const int t = setting * 200 + n;
                MIDIMessageVector midi;
                // Notes stay within 24 to 119 and velocities within 1 to 127. A note-off uses the
                // same note formula, so it ends a sounding note only if an earlier note-on picked
                // that number.
                if (t % 37 == 0)
                    midi.push_back(test::noteOn(static_cast<uint8_t>(24 + t % 96), 1 + t % 127));
                if (t % 53 == 0) midi.push_back(test::noteOff(static_cast<uint8_t>(24 + t % 96)));
                const StereoFrame out = runner.run(lane == 'A' ? audioAt(t) : StereoFrame{}, midi);
                ASSERT_TRUE(std::isfinite(out.left) && std::isfinite(out.right))
                    << k.name << " on lane " << lane << ", setting " << setting;
                const LaneVoiceState& v = runner.lane.voiceState;
                for (int voice = 0; voice < v.voiceCount; ++voice) {
                    ASSERT_TRUE(std::isfinite(v.left[voice]) && std::isfinite(v.right[voice]))
                        << k.name << " voice " << voice << ", setting " << setting;
                    // Instrument lanes have eight voices here, so outputs 0 to 7 are read there.
                    ASSERT_TRUE(std::isfinite(kernel.output[voice])) << k.name;
                }
                for (const MIDIMessage& m : runner.midiOut) {
                    // A message whose status is 0 is exempt from the data-byte check.
                    ASSERT_TRUE(m.status == 0 || (m.data1 < 0x80 && m.data2 < 0x80))
                        << k.name << " sent a data byte above 127";
                }
            }
        }
    }
}

// Warms up with 4800 samples of audio and MIDI, then counts allocations over 19200 more samples
// that repeat the same MIDI four times, and expects none. Every lane gets the stereo sine,
// including MIDI and Instrument lanes.
TEST_P(KernelConformanceTest, ProcessingAllocatesNothingAfterWarmUp) {
    const Kind& k = GetParam();
    for (const char lane : std::string(k.lanes)) {
        auto a = make(k);
        LaneRunner runner(laneType(lane), lane == 'I' ? 8 : 1);
        runner.add(*a->kernel());
        // Reserving midiOut ahead of time keeps its growth from counting as an allocation made by
        // the kernel.
        runner.midiOut.reserve(1024);
        std::vector<MIDIMessageVector> inputs;
        // The MIDI inputs are built before counting starts, so the vectors midiAt returns are not
        // counted.
        for (int n = 0; n < 4800; ++n) inputs.push_back(midiAt(n));
        for (int n = 0; n < 4800; ++n) runner.run(audioAt(n), inputs[n]);
        std::size_t allocations = 0;
        {
            test::AllocationCounter counter;
            for (int n = 0; n < 4800 * 4; ++n) runner.run(audioAt(n), inputs[n % 4800]);
            allocations = counter.count();
        }
        EXPECT_EQ(allocations, 0u) << k.name << " on lane " << lane;
    }
}

// testName supplies each instance's name, so test names read as
// AllKinds/KernelConformanceTest.<Test>/<KindName>.
INSTANTIATE_TEST_SUITE_P(AllKinds, KernelConformanceTest, testing::ValuesIn(kinds), testName);

} // namespace
} // namespace vemo
