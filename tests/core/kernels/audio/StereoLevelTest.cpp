/*
 * Tests the small stereo gain and placement kernels (balance, dual pan, stereo pan, mid-side,
 * phase inverter, level and volume) and the passthrough. A parameterised table runs one input
 * frame through a fresh kernel in an Audio LaneRunner and compares the result with an expected
 * frame. The same table also checks that setting parameter 0 to 0 passes the frame unchanged.
 * Other tests cover the volume's decibel curve, the stereo pan's published metadata, and
 * four-voice Instrument lanes, where a probe modulator offsets parameter 1 per voice and each
 * voice is compared with a single-voice run at that value.
 */
#include "core/kernels/audio/StereoLevelKernels.h"
#include "tests/support/ConstantSourceKernel.h"
#include "tests/support/LaneRunner.h"
#include "tests/support/ParameterValues.h"
#include "tests/support/ProbeKernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

namespace vemo {
namespace {

using test::LaneRunner;
using test::setValue;

// The balance cases expect this on the kept side for a (1, 1) input: (sqrt 2)^2 = 2 = 1^2 + 1^2,
// so all of the frame's power ends up on one channel.
constexpr double sqrt2 = 1.4142135623730951;

// One parameter assignment, applied through setValue by runOnce and fourVoices.
struct Setting {
    std::size_t index;
    double value; ///< in the parameter's own units
};

// One table row: a label for failure messages, a factory so that each test builds its own kernel,
// the settings to apply, the input frame and the expected output.
struct MatrixCase {
    const char* what;
    std::function<std::unique_ptr<ModuleKernel>()> make;
    std::vector<Setting> settings;
    StereoFrame in;
    StereoFrame out;
};

// Lets gtest print the label and the input frame when a case fails, instead of the struct's raw
// bytes.
void PrintTo(const MatrixCase& c, std::ostream* os) {
    *os << c.what << ", in (" << c.in.left << ", " << c.in.right << ")";
}

// Each call of the returned function makes a new K, so the two table tests for one row never share
// kernel state.
template <class K> std::function<std::unique_ptr<ModuleKernel>()> kernel() {
    return [] { return std::make_unique<K>(); };
}
// Turns a parameter enum into the plain index that Setting and setValue take.
template <class E> constexpr std::size_t at(E e) {
    return static_cast<std::size_t>(e);
}

/// Runs the kernel alone in an Audio lane on one input frame.
StereoFrame runOnce(ModuleKernel& k, const std::vector<Setting>& settings, StereoFrame in) {
    // A new runner on each call, so every run starts from a fresh lane; the settings are applied
    // after the kernel has been added.
    LaneRunner runner(ModuleLaneType::audio);
    runner.add(k);
    for (const Setting& s : settings) setValue(k, s.index, s.value);
    return runner.run(in);
}

class StereoLevelMatrixTest : public ::testing::TestWithParam<MatrixCase> {};

TEST_P(StereoLevelMatrixTest, MapsTheInputFrame) {
    const MatrixCase& c = GetParam();
    std::unique_ptr<ModuleKernel> k = c.make();
    // The tolerance of 1e-12 allows for rounding in gains such as sqrt 2 and the powers of ten
    // used for the volume rows.
    const StereoFrame y = runOnce(*k, c.settings, c.in);
    EXPECT_NEAR(y.left, c.out.left, 1e-12);
    EXPECT_NEAR(y.right, c.out.right, 1e-12);
}

TEST_P(StereoLevelMatrixTest, OffPassesTheInput) {
    const MatrixCase& c = GetParam();
    std::unique_ptr<ModuleKernel> k = c.make();
    std::vector<Setting> settings = c.settings;
    // Added last, so "On" is switched off on top of all the row's other settings; the output must
    // then equal the input exactly.
    settings.push_back({0, 0.0}); // "On"
    EXPECT_EQ(runOnce(*k, settings, c.in), c.in);
}

using BP = BalanceModuleParameter;
using DP = DualPanModuleParameter;
using SP = StereoPanModuleParameter;
using MS = MidSideModuleParameter;
using PI = PhaseInverterModuleParameter;
using LP = LevelModuleParameter;
using VP = VolumeModuleParameter;

// Worked examples from the rows: "Dual Pan mono" puts each input at the centre, so (1 + 0.5) / 2 =
// 0.75 on both sides; "Stereo Pan spread 0" pans the sum 1.5 at -0.5 as 0.75 x 1.5 = 1.125 and
// 0.25 x 1.5 = 0.375; "Mid-Side" at ±1 turns (1, 0) into a mid of 0.5 or a side of ±0.5; the
// volume row adds -120 and +36 dB to get -84 dB, which is 10^(-84/20) = 10^-4.2.
INSTANTIATE_TEST_SUITE_P(
    Kernels, StereoLevelMatrixTest,
    ::testing::Values(
        MatrixCase{
            "Balance -1", kernel<BalanceModuleKernel>(), {{at(BP::pan), -1.0}}, {1, 1}, {sqrt2, 0}},
        MatrixCase{"Balance centre", kernel<BalanceModuleKernel>(), {}, {0.5, -0.25}, {0.5, -0.25}},
        MatrixCase{
            "Balance +1", kernel<BalanceModuleKernel>(), {{at(BP::pan), 1.0}}, {1, 1}, {0, sqrt2}},
        MatrixCase{
            "Dual Pan defaults", kernel<DualPanModuleKernel>(), {}, {0.5, -0.25}, {0.5, -0.25}},
        MatrixCase{"Dual Pan swaps",
                   kernel<DualPanModuleKernel>(),
                   {{at(DP::left), 1.0}, {at(DP::right), -1.0}},
                   {1, 0.25},
                   {0.25, 1}},
        MatrixCase{"Dual Pan mono",
                   kernel<DualPanModuleKernel>(),
                   {{at(DP::left), 0.0}, {at(DP::right), 0.0}},
                   {1, 0.5},
                   {0.75, 0.75}},
        MatrixCase{"Stereo Pan 0.8 / 1, left input",
                   kernel<StereoPanModuleKernel>(),
                   {{at(SP::pan), 0.8}, {at(SP::spread), 1.0}},
                   {1, 0},
                   {0.2, 0.8}},
        MatrixCase{"Stereo Pan 0.8 / 1, right input",
                   kernel<StereoPanModuleKernel>(),
                   {{at(SP::pan), 0.8}, {at(SP::spread), 1.0}},
                   {0, 1},
                   {0, 1}},
        MatrixCase{"Stereo Pan spread 0: mono sum panned",
                   kernel<StereoPanModuleKernel>(),
                   {{at(SP::pan), -0.5}, {at(SP::spread), 0.0}},
                   {1, 0.5},
                   {1.125, 0.375}},
        MatrixCase{"Mid-Side -1: mid on both",
                   kernel<MidSideModuleKernel>(),
                   {{at(MS::midSide), -1.0}},
                   {1, 0},
                   {0.5, 0.5}},
        MatrixCase{"Mid-Side +1: side and its negative",
                   kernel<MidSideModuleKernel>(),
                   {{at(MS::midSide), 1.0}},
                   {1, 0},
                   {0.5, -0.5}},
        MatrixCase{"Mid-Side 0",
                   kernel<MidSideModuleKernel>(),
                   {{at(MS::midSide), 0.0}},
                   {1, 0.25},
                   {1, 0.25}},
        MatrixCase{"Phase Inverter both",
                   kernel<PhaseInverterModuleKernel>(),
                   {{at(PI::left), 1}, {at(PI::right), 1}},
                   {1, -0.5},
                   {-1, 0.5}},
        MatrixCase{"Phase Inverter right",
                   kernel<PhaseInverterModuleKernel>(),
                   {{at(PI::right), 1}},
                   {1, -0.5},
                   {1, 0.5}},
        MatrixCase{"Level 0.25",
                   kernel<LevelModuleKernel>(),
                   {{at(LP::level), 0.25}},
                   {1, -1},
                   {0.25, -0.25}},
        MatrixCase{"Volume -120 dB, Gain +36 dB",
                   kernel<VolumeModuleKernel>(),
                   {{at(VP::volume), -120.0}, {at(VP::gain), 36.0}},
                   {1, -1},
                   {std::pow(10.0, -4.2), -std::pow(10.0, -4.2)}},
        MatrixCase{"Volume normalised 0.5 is -15 dB",
                   kernel<VolumeModuleKernel>(),
                   {{at(VP::volume), -15.0}},
                   {1, 1},
                   {std::pow(10.0, -0.75), std::pow(10.0, -0.75)}}));

TEST(StereoLevelTest, VolumeAndGainAtZeroAreExactlyUnity) {
    VolumeModuleKernel volume;
    LaneRunner runner(ModuleLaneType::audio);
    runner.add(volume);
    setValue(volume, VP::gain, 12.0);
    // +12 dB is a factor of 10^(12/20) = 10^0.6, about 3.98, so 0.3 becomes about 1.19.
    EXPECT_NEAR(runner.run(StereoFrame{0.3, -0.7}).left, 0.3 * std::pow(10.0, 0.6), 1e-12);
    setValue(volume, VP::gain, 0.0);
    // Exact equality: at 0 dB the frame must come out bit for bit, with no rounding left over from
    // the decibel conversion.
    EXPECT_EQ(runner.run(StereoFrame{0.3, -0.7}), (StereoFrame{0.3, -0.7}));
}

TEST(StereoLevelTest, VolumeCurvePlacesMinus15DecibelsAtTheMiddle) {
    VolumeModuleKernel volume;
    LaneRunner runner(ModuleLaneType::audio);
    runner.add(volume);
    // LaneRunner::set takes a normalised 0 to 1 value, unlike setValue, which takes the
    // parameter's own units; the run that follows lets the kernel read it.
    LaneRunner::set(volume, at(VP::volume), 0.5);
    runner.run();
    // volume[0] holds the value in dB after the run, so the curve must map the normalised middle,
    // 0.5, to -15 dB.
    EXPECT_NEAR(volume.volume[0], -15.0, 1e-12);
}

TEST(StereoLevelTest, StereoPanPublishesBothPositionsTogether) {
    StereoPanModuleKernel pan;
    const auto* before = static_cast<const StereoPanModuleData*>(pan.pullMetadata(0));
    // The kernel already has a record before it has ever run, with both positions at 0.
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->leftPosition, 0.0);
    EXPECT_EQ(before->rightPosition, 0.0);

    runOnce(pan, {{at(SP::pan), 0.8}, {at(SP::spread), 1.0}}, StereoFrame{});
    // Publishing after the run is what makes the new positions readable through pullMetadata.
    pan.publishMetadata();
    const auto* record = static_cast<const StereoPanModuleData*>(pan.pullMetadata(0));
    // Pan 0.8 with spread 1 gives the positions 0.6 and 1.0, the same ones behind the (0.2, 0.8)
    // and (0, 1) rows of the table.
    EXPECT_NEAR(record->leftPosition, 0.6, 1e-12);
    EXPECT_NEAR(record->rightPosition, 1.0, 1e-12);
}

/// The kernel in a four-voice Instrument lane fed (1, 0.5) on every voice; `modulation` goes
/// into parameter 1, a different amount per voice.
std::array<StereoFrame, 4> fourVoices(ModuleKernel& k, const std::vector<Setting>& settings,
                                      const std::array<double, 4>& modulation) {
    // The source writes (1, 0.5) into every voice, and the modulator is added ahead of the kernel
    // so that its output can reach parameter 1.
    LaneRunner runner(ModuleLaneType::instrument, 4);
    test::ConstantSourceKernel source{1.0, 0.5};
    test::ProbeModulatorKernel modulator;
    runner.add(source).add(modulator).add(k);
    for (const Setting& s : settings) setValue(k, s.index, s.value);
    // With an amount of 1, each voice's level is added directly to the normalised value of
    // parameter 1; the test below relies on this when it compares with 0.5 + offset.
    modulator.setModulationTarget(0, &k.parameters[1]);
    test::setModulationAmount(modulator, 0, 1.0);
    // The levels are copied voice by voice; an empty {} argument gives four zeros, which leaves
    // every voice unmodulated.
    std::copy(modulation.begin(), modulation.end(), modulator.level.begin());
    runner.run();
    runner.run();
    std::array<StereoFrame, 4> out;
    for (int v = 0; v < 4; ++v)
        out[v] = StereoFrame{runner.lane.voiceState.left[v], runner.lane.voiceState.right[v]};
    return out;
}

TEST(StereoLevelTest, PerVoiceKernelsShapeEveryVoiceByItsOwnValue) {
    // Voice 0 stays unmodulated, while -0.25 takes a voice down to 0.25 normalised and 0.4 takes
    // it up to 0.9.
    const std::array<double, 4> modulation{0.0, 0.1, -0.25, 0.4};
    const std::pair<const char*, std::function<std::unique_ptr<ModuleKernel>()>> kinds[] = {
        {"Balance", kernel<BalanceModuleKernel>()},
        {"Dual Pan", kernel<DualPanModuleKernel>()},
        {"Level", kernel<LevelModuleKernel>()},
        {"Volume", kernel<VolumeModuleKernel>()},
    };
    for (const auto& [name, make] : kinds) {
        std::unique_ptr<ModuleKernel> poly = make();
        // The shared base value is 0.5, and the modulation offsets each voice from it.
        LaneRunner::set(*poly, 1, 0.5); // mid-range, normalised
        const std::array<StereoFrame, 4> voices = fourVoices(*poly, {}, modulation);
        for (int v = 0; v < 4; ++v) {
            // Voice v sounds like the kernel alone with parameter 1 at voice v's value.
            std::unique_ptr<ModuleKernel> single = make();
            LaneRunner runner(ModuleLaneType::audio);
            runner.add(*single);
            // The reference for a voice is a one-voice run with the offset already built in, for
            // example 0.9 for voice 3.
            LaneRunner::set(*single, 1, 0.5 + modulation[v]);
            const StereoFrame expected = runner.run(StereoFrame{1.0, 0.5});
            EXPECT_NEAR(voices[v].left, expected.left, 1e-12) << name << " voice " << v;
            EXPECT_NEAR(voices[v].right, expected.right, 1e-12) << name << " voice " << v;
        }
        // Voices 1 and 3 must differ, which shows that the kernel uses each voice's own value and
        // not one value for all of them.
        EXPECT_NE(voices[1].left, voices[3].left) << name;
    }
}

TEST(StereoLevelTest, PhaseInverterInvertsEveryVoice) {
    PhaseInverterModuleKernel inverter;
    // No modulation is given, so every voice carries (1, 0.5), and with only the left channel
    // inverted each must come out as (-1, 0.5).
    const auto voices = fourVoices(inverter, {{at(PI::left), 1.0}}, {});
    for (int v = 0; v < 4; ++v) EXPECT_EQ(voices[v], (StereoFrame{-1.0, 0.5})) << v;
}

TEST(StereoLevelTest, StereoPanAndMidSideTouchVoiceZeroOnly) {
    StereoPanModuleKernel pan;
    const auto panned = fourVoices(pan, {{at(SP::pan), 1.0}}, {});
    // Pan 1 puts all of voice 0's sum, 1 + 0.5 = 1.5, on the right, and mid-side -1 puts the mid,
    // (1 + 0.5) / 2 = 0.75, on both sides.
    EXPECT_EQ(panned[0], (StereoFrame{0.0, 1.5}));
    MidSideModuleKernel midSide;
    const auto mid = fourVoices(midSide, {{at(MS::midSide), -1.0}}, {});
    EXPECT_EQ(mid[0], (StereoFrame{0.75, 0.75}));
    for (int v = 1; v < 4; ++v) {
        // Voices 1 to 3 must keep the source's (1, 0.5) exactly, since these two kernels process
        // voice 0 only.
        EXPECT_EQ(panned[v], (StereoFrame{1.0, 0.5})) << v;
        EXPECT_EQ(mid[v], (StereoFrame{1.0, 0.5})) << v;
    }
}

TEST(StereoLevelTest, NotePadPassThroughLeavesAudioAndMIDIAlone) {
    PassthroughModuleKernel passthrough;
    // The passthrough has no parameters and no metadata, so "On" and the publishing path do not
    // apply to it.
    EXPECT_TRUE(passthrough.parameters.empty());
    EXPECT_EQ(passthrough.pullMetadata(0), nullptr);
    for (const ModuleLaneType type : {ModuleLaneType::audio, ModuleLaneType::midi}) {
        LaneRunner runner(type);
        runner.add(passthrough);
        const MIDIMessageVector midi{test::noteOn(60), test::controlChange(1, 5)};
        // The same note-on and control change go in on both lane types and must come out
        // unchanged; the audio frame is checked only in the Audio lane.
        const StereoFrame y = runner.run(StereoFrame{0.25, -0.5}, midi);
        EXPECT_EQ(runner.midiOut, midi);
        if (type == ModuleLaneType::audio) {
            EXPECT_EQ(y, (StereoFrame{0.25, -0.5}));
        }
    }
}

} // namespace
} // namespace vemo
