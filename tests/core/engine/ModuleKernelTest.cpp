/*
 * Checks behaviour ModuleKernel gives every kernel: modulator amount parameters, the slot list of
 * modulation targets, and how a modulator's per-voice output lands in a target's accumulators
 * across voice widths. It also covers sample-rate setup, agreement of the four process widths, and
 * seeding of RandomState. Tests set voice counts and ramp targets directly and run single samples
 * through runSample, without an engine.
 */
#include "core/engine/ModuleKernel.h"
#include "core/engine/RandomState.h"
#include "tests/support/ProbeKernels.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

using test::ProbeGainKernel;
using test::ProbeModulatorKernel;

/// Runs one sample of `kernel` as part of a lane with `voices` voices.
void runSample(ModuleKernel& kernel, LaneVoiceState& state, int voices) {
    // Dispatches to the process variant of the given width; any count other than 1, 2 or 4 runs
    // process8.
    MIDIMessageVector midi;
    switch (voices) {
    case 1:
        kernel.process1(midi, state, 0.0);
        break;
    case 2:
        kernel.process2(midi, state, 0.0);
        break;
    case 4:
        kernel.process4(midi, state, 0.0);
        break;
    default:
        kernel.process8(midi, state, 0.0);
        break;
    }
}

TEST(ModuleKernelTest, ModulatorAmountsAreTheLastEightParametersAndStartAtAmountZero) {
    ProbeModulatorKernel modulator;
    // A modulator carries count own parameters plus 8 amounts, each smoothed on -1..1 with default
    // 0.5 normalised, which is amount 0. A plain kernel has no amounts.
    ASSERT_EQ(modulator.parameters.size(), ProbeModulatorKernel::count + 8);
    for (std::size_t s = 0; s < 8; ++s) {
        const KernelParameter& amount = modulator.parameters[ProbeModulatorKernel::count + s];
        EXPECT_EQ(amount.defaultValue, 0.5) << s;
        EXPECT_EQ(amount.minValue, -1.0);
        EXPECT_EQ(amount.maxValue, 1.0);
        EXPECT_TRUE(amount.smooth);
    }
    ProbeGainKernel plain;
    EXPECT_EQ(plain.parameters.size(), ProbeGainKernel::count);
}

TEST(ModuleKernelTest, SetModulationTargetAppendsReplacesOrIgnoresBySlot) {
    ProbeModulatorKernel modulator;
    ProbeGainKernel a, b, c;
    KernelParameter* ta = &a.parameters[ProbeGainKernel::gainParameter];
    KernelParameter* tb = &b.parameters[ProbeGainKernel::gainParameter];
    KernelParameter* tc = &c.parameters[ProbeGainKernel::gainParameter];

    // Slots fill only in order: slot 2 with one slot filled is ignored, slot 1 appends, and slot 8
    // lies past the 8 slots.
    modulator.setModulationTarget(0, ta);
    modulator.setModulationTarget(2, tb);
    EXPECT_EQ(modulator.modulationTargets.size(), 1u) << "slot beyond the count is ignored";
    modulator.setModulationTarget(1, tb);
    ASSERT_EQ(modulator.modulationTargets.size(), 2u);
    modulator.setModulationTarget(8, tc);
    EXPECT_EQ(modulator.modulationTargets.size(), 2u) << "slot above 7 is ignored";

    // Giving slot 0 a new target must clear the old target's accumulator and flag it, so its next
    // update drops the modulation.
    ta->modulation[0] = 0.4;
    ta->modulationChanged = false;
    modulator.setModulationTarget(0, tc);
    EXPECT_EQ(modulator.modulationTargets[0], tc);
    EXPECT_EQ(ta->modulation[0], 0.0) << "the replaced target falls back to its own value";
    EXPECT_TRUE(ta->modulationChanged);
}

TEST(ModuleKernelTest, RemovingASlotMovesTheLaterSlotsDown) {
    ProbeModulatorKernel modulator;
    ProbeGainKernel a, b, c;
    for (ProbeGainKernel* k : {&a, &b, &c})
        modulator.setModulationTarget(static_cast<uint32_t>(modulator.modulationTargets.size()),
                                      &k->parameters[ProbeGainKernel::gainParameter]);
    // Removing slot 0 of three shifts b and c down; removing slot 5 of two is ignored.
    modulator.removeModulationTargetSlot(0);
    ASSERT_EQ(modulator.modulationTargets.size(), 2u);
    EXPECT_EQ(modulator.modulationTargets[0], &b.parameters[ProbeGainKernel::gainParameter]);
    EXPECT_EQ(modulator.modulationTargets[1], &c.parameters[ProbeGainKernel::gainParameter]);
    modulator.removeModulationTargetSlot(5);
    EXPECT_EQ(modulator.modulationTargets.size(), 2u);
}

// Widths of modulator and target, the lane's current voice, and the eight accumulator values
// expected after one sample.
struct PushCase {
    int modulatorVoices;
    int targetVoices;
    int64_t currentVoice;
    std::array<double, 8> expected;
};

void PrintTo(const PushCase& c, std::ostream* os) {
    *os << c.modulatorVoices << " voices into " << c.targetVoices;
}

class ModulationPushTest : public testing::TestWithParam<PushCase> {};

TEST_P(ModulationPushTest, ContributionReachesTheTargetsVoices) {
    const PushCase c = GetParam();
    ProbeModulatorKernel modulator;
    modulator.setVoiceCount(c.modulatorVoices);
    // Per-voice output levels 1 to 8, to be scaled by slot 0's amount.
    modulator.level = {1, 2, 3, 4, 5, 6, 7, 8};
    // Amount of slot 0 = +0.5 for every voice (normalised 0.75).
    modulator.parameters[ProbeModulatorKernel::count].setRampTarget(0.75, 0);

    ProbeGainKernel target;
    target.setVoiceCount(c.targetVoices);
    KernelParameter& gain = target.parameters[ProbeGainKernel::gainParameter];
    modulator.setModulationTarget(0, &gain);
    // Cleared after linking, so only the sample run below can set it again.
    gain.modulationChanged = false;

    LaneVoiceState state(ModuleLaneType::instrument);
    // The current voice, which picks the value when a wider modulator feeds a narrower target.
    state.lastVoice = static_cast<uint64_t>(c.currentVoice);
    runSample(modulator, state, c.modulatorVoices);
    for (int k = 0; k < 8; ++k)
        EXPECT_DOUBLE_EQ(gain.modulation[k], c.expected[k]) << "voice " << k;
    EXPECT_TRUE(gain.modulationChanged);
}

// With amount 0.5, modulator voice k carries 0.5 × (k + 1). A one-voice modulator gives 0.5 to all
// 8 target voices, voice 5 of eight gives 0.5 × 6 = 3, and equal widths give 0.5, 1, 1.5, 2.
INSTANTIATE_TEST_SUITE_P(
    VoiceCounts, ModulationPushTest,
    testing::Values(
        // A 1-voice modulator feeds every voice of an 8-voice target.
        PushCase{1, 8, 0, {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5}},
        // An 8-voice modulator feeding a 1-voice target gives it the current voice's value.
        PushCase{8, 1, 5, {3.0, 0, 0, 0, 0, 0, 0, 0}},
        // Equal widths go voice by voice.
        PushCase{4, 4, 0, {0.5, 1.0, 1.5, 2.0, 0, 0, 0, 0}}));

TEST(ModuleKernelTest, DisabledModulatorStillMarksItsTargetsWithZeroContribution) {
    ProbeModulatorKernel modulator;
    modulator.level.fill(1.0);
    // Amount +1 (normalised 1) with level 1 would push 1 if the modulator were on. Switching it
    // off makes output and contribution 0, yet the target is still flagged.
    modulator.parameters[ProbeModulatorKernel::count].setRampTarget(1.0, 0);
    modulator.parameters[ProbeModulatorKernel::on].setRampTarget(0.0, 0);
    ProbeGainKernel target;
    KernelParameter& gain = target.parameters[ProbeGainKernel::gainParameter];
    modulator.setModulationTarget(0, &gain);
    gain.modulationChanged = false;

    LaneVoiceState state;
    runSample(modulator, state, 1);
    EXPECT_FALSE(modulator.enabled);
    EXPECT_EQ(modulator.output[0], 0.0);
    EXPECT_EQ(gain.modulation[0], 0.0);
    EXPECT_TRUE(gain.modulationChanged);
}

TEST(ModuleKernelTest, ClearModulationTargetsKeepsTheListButEmptiesTheAccumulators) {
    ProbeModulatorKernel modulator;
    ProbeGainKernel target;
    KernelParameter& gain = target.parameters[ProbeGainKernel::gainParameter];
    modulator.setModulationTarget(0, &gain);
    gain.modulation.fill(0.3);
    // Clearing empties the accumulators but keeps the targets linked.
    modulator.clearModulationTargets();
    EXPECT_EQ(modulator.modulationTargets.size(), 1u);
    for (double m : gain.modulation) EXPECT_EQ(m, 0.0);
}

TEST(ModuleKernelTest, SampleRateSetsTheSmoothingLengthAndResets) {
    ProbeGainKernel kernel;
    // The smoothed gain gets 20 ms of frames, 0.02 × 44100 = 882 and 0.02 × 48000 = 960, while the
    // unsmoothed scalar gets 0.
    kernel.setSampleRate(44100.0);
    EXPECT_EQ(kernel.parameters[ProbeGainKernel::gainParameter].smoothingFrames, 882u);
    EXPECT_EQ(kernel.parameters[ProbeGainKernel::scalarParameter].smoothingFrames, 0u);
    kernel.setSampleRate(48000.0);
    EXPECT_EQ(kernel.parameters[ProbeGainKernel::gainParameter].smoothingFrames, 960u);
    EXPECT_DOUBLE_EQ(kernel.inverseSampleRate, 1.0 / 48000.0);
    // Each setSampleRate call resets the kernel once.
    EXPECT_EQ(kernel.resets, 2);
}

TEST(ModuleKernelTest, FourProcessVariantsAgreeOnTheVoicesTheyShare) {
    std::array<std::array<double, 8>, 4> results{};
    const int widths[] = {1, 2, 4, 8};
    for (int w = 0; w < 4; ++w) {
        ProbeGainKernel kernel;
        // The same gain, normalised 0.75, runs at widths 1, 2, 4 and 8 over inputs 1 to 8.
        kernel.setVoiceCount(widths[w]);
        kernel.parameters[ProbeGainKernel::gainParameter].setRampTarget(0.75, 0);
        LaneVoiceState state(ModuleLaneType::instrument);
        for (int k = 0; k < 8; ++k) state.left[k] = k + 1.0;
        runSample(kernel, state, widths[w]);
        for (int k = 0; k < widths[w]; ++k) results[w][k] = state.left[k];
    }
    // Each width is compared with the next on the voices both cover. Voice 7 at width 8 gives 8 ×
    // 1.5 = 12, so the gain there is 1.5.
    for (int w = 1; w < 4; ++w)
        for (int k = 0; k < widths[w - 1]; ++k) EXPECT_EQ(results[w][k], results[w - 1][k]);
    EXPECT_DOUBLE_EQ(results[3][7], 12.0);
}

TEST(RandomStateTest, KernelsSeededInTheSameSecondDrawDifferentSequences) {
    // With the seed counter pinned, two seedings in a row must differ, and a repeat after
    // re-pinning must reproduce the first state.
    setRandomSeedCounterForTesting(1'700'000'000);
    RandomState a, b;
    seedRandomState(a);
    seedRandomState(b);
    EXPECT_NE(a, b);
    setRandomSeedCounterForTesting(1'700'000'000);
    RandomState again;
    seedRandomState(again);
    EXPECT_EQ(again, a) << "the hook makes seeding repeatable";

    // 10000 draws must all lie in [0, 1), with a mean within 0.02 of 0.5.
    double sum = 0.0;
    for (int i = 0; i < 10000; ++i) {
        const double u = nextUniform(a);
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        sum += u;
    }
    EXPECT_NEAR(sum / 10000.0, 0.5, 0.02);
}

} // namespace
} // namespace vemo
