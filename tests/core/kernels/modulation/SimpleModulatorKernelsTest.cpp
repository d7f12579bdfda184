/*
 * Tests the small modulator kernels (Macro, MacroButton, MultiplyAdd, AudioToMod and
 * PitchFollower) on their own. It then routes their modulation through LaneRunner into
 * ProbeGainKernel targets to check amounts, clamping, reaching every voice from a one-voice lane,
 * slot removal, switching off and NaN input. PitchSetterKernel goes ahead of the follower to give
 * each voice a chosen pitch. Each routing test connects a target after adding the kernels to their
 * lanes, and with two lanes it runs the modulator's lane first.
 */
#include "core/kernels/modulation/SimpleModulatorKernels.h"
#include "core/engine/ModuleKernelPolymorphic.h"
#include "tests/core/kernels/modulation/ModulatorTestSupport.h"
#include "tests/support/ProbeKernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vemo {
namespace {

using test::LaneRunner;
using test::ProbeGainKernel;
using test::ProbeModulatorKernel;
using test::record;
using test::setAmount;
using test::setUI;
using test::setValue;

/// Puts a fixed working pitch on every voice, as a pitch module earlier in the lane would.
class PitchSetterKernel : public ModuleKernelPolymorphic<PitchSetterKernel> {
public:
    PitchSetterKernel() : ModuleKernelPolymorphic(0, false) {}
    void reset() override {}
    // Writes the same pitch to each of the N voices on every call and ignores MIDI, so any value
    // reaches the follower, including 0, negative, NaN or infinite pitches.
    template <int N> void process(MIDIMessageVector&, LaneVoiceState& voices, double) {
        for (int v = 0; v < N; ++v) voices.pitch[v] = hertz;
    }
    double hertz = 220.0;
};

TEST(MacroTest, SendsItsValue) {
    MacroModuleKernel macro;
    LaneRunner lane(ModuleLaneType::audio);
    setUI(macro, MacroModuleParameter::macro, 0.7);
    lane.add(macro);
    lane.run();
    EXPECT_DOUBLE_EQ(macro.output[0], 0.7);
}

TEST(MacroButtonTest, JumpsOrGlidesToOne) {
    struct Case {
        double smooth;
        std::size_t at;
        double expected;
    } const cases[] = {
        {0.0, 0, 1.0},                      // the same sample
        {0.5, 23999, 1.0 - std::exp(-1.0)}, // one time constant
        {0.5, 71999, 1.0 - std::exp(-3.0)}, // three
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.smooth);
        MacroButtonModuleKernel button;
        LaneRunner lane(ModuleLaneType::audio);
        setValue(button, MacroButtonModuleParameter::smooth, c.smooth);
        lane.add(button);
        lane.run(10);
        EXPECT_EQ(button.output[0], 0.0);
        setUI(button, MacroButtonModuleParameter::macro, 1);
        // Smooth 0.5 is a time constant of 24000 samples. Index 23999 ends the 24000th step, 1 -
        // e^-1 of the way from 0 to 1, and 71999 ends three time constants. Smooth 0 jumps on the
        // press's own sample.
        EXPECT_NEAR(record(lane, button, c.at + 1)[c.at], c.expected, 1e-4);
    }
}

TEST(MultiplyAddTest, SendsATimesBPlusC) {
    struct Case {
        double a, b, c, expected;
    } const cases[] = {{1, 1, 1, 2}, {-1, 1, -1, -2}, {0.5, -0.5, 0.25, 0.0}, {0, 1, 0.5, 0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " * " << c.b << " + " << c.c);
        MultiplyAddModuleKernel op;
        LaneRunner lane(ModuleLaneType::instrument, 2);
        // setUI takes 0...1 positions mapped to -1...1 as 2u - 1, so each value goes in as 0.5 x +
        // 0.5. For example, case {-1, 1, -1} is -1 times 1 plus -1 = -2.
        setUI(op, MultiplyAddModuleParameter::a, 0.5 * c.a + 0.5);
        setUI(op, MultiplyAddModuleParameter::b, 0.5 * c.b + 0.5);
        setUI(op, MultiplyAddModuleParameter::c, 0.5 * c.c + 0.5);
        lane.add(op);
        lane.run();
        // Both voices of the lane must send the same result.
        EXPECT_DOUBLE_EQ(op.output[0], c.expected);
        EXPECT_DOUBLE_EQ(op.output[1], c.expected);
    }
}

TEST(AudioToModTest, SendsTheMeanOfLeftAndRightTimesDepth) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        StereoFrame input;
        double expected;
    } const cases[] = {
        {{1.0, 1.0}, 0.5},
        {{1.0, -1.0}, 0.0},
        {{-0.8, -0.4}, -0.3},
        {{std::numeric_limits<double>::quiet_NaN(), 0.5}, 0.0}, // no modulation from bad audio
        {{inf, 0.0}, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.input.left << ", " << c.input.right);
        AudioToModModuleKernel audioToMod;
        LaneRunner lane(ModuleLaneType::audio);
        lane.add(audioToMod);
        // With no depth set, the default 0.5 scales the mean: (-0.8 - 0.4) / 2 = -0.6 gives -0.3,
        // and NaN or infinite input gives 0.
        lane.run(c.input);
        EXPECT_DOUBLE_EQ(audioToMod.output[0], c.expected);
    }
}

TEST(PitchFollowerTest, SendsATenthPerOctaveAroundTheCentre) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double hertz, expected;
    } const cases[] = {
        {624.0, 0.0},
        {1248.0, 0.1},
        {312.0, -0.1},
        {624.0 * 1024.0, 1.0},
        // Pitches no note has: they end finite, at 20 octaves from the centre.
        {0.0, -2.0},
        {-100.0, -2.0},
        {std::numeric_limits<double>::quiet_NaN(), -2.0},
        {inf, 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hertz);
        PitchSetterKernel pitch;
        PitchFollowerModuleKernel follower;
        LaneRunner lane(ModuleLaneType::instrument, 2);
        pitch.hertz = c.hertz;
        // The setter goes first so the follower reads the pitch written in the same run.
        lane.add(pitch).add(follower);
        lane.run();
        EXPECT_NEAR(follower.output[0], c.expected, 1e-12);
        EXPECT_NEAR(follower.output[1], c.expected, 1e-12);
    }
}

TEST(SimpleModulatorsTest, OffSendsZero) {
    MacroModuleKernel macro;
    MacroButtonModuleKernel button;
    MultiplyAddModuleKernel op;
    AudioToModModuleKernel audioToMod;
    PitchFollowerModuleKernel follower;
    ModuleKernel* kernels[] = {&macro, &button, &op, &audioToMod, &follower};
    setUI(macro, MacroModuleParameter::macro, 1.0);
    setUI(button, MacroButtonModuleParameter::macro, 1);
    setUI(op, MultiplyAddModuleParameter::c, 1.0);
    for (ModuleKernel* k : kernels) {
        LaneRunner lane(ModuleLaneType::audio);
        lane.add(*k);
        lane.run({1.0, 1.0});
        EXPECT_NE(k->output[0], 0.0);
        // Switches each kernel off through parameter index 0, which this test takes as the on
        // switch of all five kernels. Each kernel has already sent a nonzero value with input {1,
        // 1}.
        setUI(*k, 0, 0);
        lane.run({1.0, 1.0});
        EXPECT_EQ(k->output[0], 0.0);
    }
}

// Modulation from these modulators to the parameters of other kernels, through LaneRunner.

/// A probe target whose scalar parameter (0...1, own value 0.25) shows what arrives.
double scalarOf(const ProbeGainKernel& target) {
    return target.scalar;
}

TEST(ModulationRoutingTest, AMacroMovesItsTargetByItsValueTimesTheAmount) {
    struct Case {
        double macro, amount, expected;
    } const cases[] = {{0.7, 1.0, 0.95}, {0.7, 0.5, 0.6}, {0.2, -1.0, 0.05}, {1.0, 1.0, 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "macro " << c.macro << " amount " << c.amount);
        MacroModuleKernel macro;
        ProbeGainKernel target;
        LaneRunner lane(ModuleLaneType::audio);
        setUI(macro, MacroModuleParameter::macro, c.macro);
        setAmount(macro, 0, c.amount);
        lane.add(macro).add(target);
        macro.setModulationTarget(0, &target.parameters[ProbeGainKernel::scalarParameter]);
        lane.run();
        // The probe's scalar is 0.25 plus macro times amount, clamped to 0...1. So 0.25 + 0.35 =
        // 0.6, 0.25 - 0.2 = 0.05, and 0.25 + 1.0 = 1.25 clamps to 1.0.
        EXPECT_NEAR(scalarOf(target), c.expected, 1e-12) << "clamped to the range";
    }
}

TEST(ModulationRoutingTest, AOneVoiceMacroMovesEveryVoiceOfAnEightVoiceTarget) {
    MacroModuleKernel macro;
    ProbeGainKernel target;
    LaneRunner macroLane(ModuleLaneType::audio);
    LaneRunner targetLane(ModuleLaneType::instrument, 8);
    setUI(macro, MacroModuleParameter::macro, 0.3);
    setAmount(macro, 0, 1.0);
    macroLane.add(macro);
    targetLane.add(target);
    macro.setModulationTarget(0, &target.parameters[ProbeGainKernel::gainParameter]);
    // The macro's lane runs before the target's, and its single voice must reach all eight target
    // voices.
    macroLane.run();
    targetLane.run();
    for (int v = 0; v < 8; ++v) EXPECT_NEAR(target.gain[v], 1.6, 1e-12) << "gain 1 + 0.3 of 0...2";
}

TEST(ModulationRoutingTest, RemovingSlotZeroMovesTheOtherTargetsDown) {
    MacroModuleKernel macro;
    ProbeGainKernel a, b, c;
    LaneRunner lane(ModuleLaneType::audio);
    setUI(macro, MacroModuleParameter::macro, 0.5);
    for (std::size_t s = 0; s < 3; ++s) setAmount(macro, s, 1.0);
    lane.add(macro).add(a).add(b).add(c);
    macro.setModulationTarget(0, &a.parameters[ProbeGainKernel::scalarParameter]);
    macro.setModulationTarget(1, &b.parameters[ProbeGainKernel::scalarParameter]);
    macro.setModulationTarget(2, &c.parameters[ProbeGainKernel::scalarParameter]);
    lane.run();
    // Each slot adds 0.5 at amount 1 to the own value 0.25.
    EXPECT_DOUBLE_EQ(a.scalar, 0.75);

    // Removing slot 0 shifts the later targets down by one and leaves a unmodulated on the next
    // run.
    macro.removeModulationTargetSlot(0);
    ASSERT_EQ(macro.modulationTargets.size(), 2u);
    EXPECT_EQ(macro.modulationTargets[0], &b.parameters[ProbeGainKernel::scalarParameter]);
    EXPECT_EQ(macro.modulationTargets[1], &c.parameters[ProbeGainKernel::scalarParameter]);
    lane.run();
    EXPECT_DOUBLE_EQ(a.scalar, 0.25) << "back to its own value";
    EXPECT_DOUBLE_EQ(b.scalar, 0.75);
    EXPECT_DOUBLE_EQ(c.scalar, 0.75);
}

TEST(ModulationRoutingTest, SwitchingTheMacroOffReturnsTheTargetToItsOwnValue) {
    MacroModuleKernel macro;
    ProbeGainKernel target;
    LaneRunner lane(ModuleLaneType::audio);
    setUI(macro, MacroModuleParameter::macro, 0.5);
    setAmount(macro, 0, 1.0);
    lane.add(macro).add(target);
    macro.setModulationTarget(0, &target.parameters[ProbeGainKernel::scalarParameter]);
    lane.run();
    EXPECT_DOUBLE_EQ(target.scalar, 0.75);
    setUI(macro, MacroModuleParameter::on, 0);
    lane.run();
    // Once switched off, the macro no longer moves the target.
    EXPECT_DOUBLE_EQ(target.scalar, 0.25);
}

TEST(ModulationRoutingTest, AMacroButtonOnAOneVoiceLaneReachesEveryVoiceOfItsTarget) {
    MacroButtonModuleKernel button;
    ProbeGainKernel target;
    LaneRunner buttonLane(ModuleLaneType::midi);
    LaneRunner targetLane(ModuleLaneType::instrument, 4);
    setUI(button, MacroButtonModuleParameter::macro, 1);
    setAmount(button, 0, -0.5);
    buttonLane.add(button);
    targetLane.add(target);
    button.setModulationTarget(0, &target.parameters[ProbeGainKernel::gainParameter]);
    buttonLane.run();
    targetLane.run();
    // Button 1 at amount -0.5 over the gain range 0...2 takes 1 from the own gain of 1, so 1 - 0.5
    // x 2 = 0 on each of the four voices.
    for (int v = 0; v < 4; ++v) EXPECT_NEAR(target.gain[v], 0.0, 1e-12);
}

TEST(ModulationRoutingTest, NaNModulationNeverReachesAParameter) {
    ProbeModulatorKernel probe;
    AudioToModModuleKernel audioToMod;
    ProbeGainKernel target;
    LaneRunner lane(ModuleLaneType::audio);
    probe.level.fill(std::numeric_limits<double>::quiet_NaN());
    setAmount(probe, 0, 1.0);
    setAmount(audioToMod, 0, 1.0);
    lane.add(probe).add(audioToMod).add(target);
    probe.setModulationTarget(0, &target.parameters[ProbeGainKernel::scalarParameter]);
    audioToMod.setModulationTarget(0, &target.parameters[ProbeGainKernel::gainParameter]);
    // Two routes are fed NaN. The probe's NaN level goes straight to scalar, and audioToMod gets a
    // NaN left input, which AudioToModTest shows it turns into 0. Both targets must stay at their
    // own values, 0.25 and gain 1.
    lane.run({std::numeric_limits<double>::quiet_NaN(), 1.0});
    EXPECT_EQ(target.scalar, 0.25);
    EXPECT_EQ(target.gain[0], 1.0);
}

} // namespace
} // namespace vemo
