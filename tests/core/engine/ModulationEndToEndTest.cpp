// Modulators reaching real kernels through the engine: same-sample modulation, one voice into
// many, switching a modulator off.

#include "core/kernels/audio/StereoLevelKernels.h"
#include "core/kernels/audio/VAFilterModuleKernel.h"
#include "core/kernels/modulation/SimpleModulatorKernels.h"
#include "tests/support/RenderHarness.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

using test::RenderHarness;

// External routing 0, used for both ends of the effect lane and the instrument lane.
constexpr LaneRouting external0{LaneRoutingType::external, 0};

KernelParameter& parameterOf(ModuleKernel& k, std::size_t index) {
    return k.parameters[index];
}

// Input is held at 1.0, so each output sample equals the level applied. Level is set to 0 and the
// macro to 0.7, with slot 0's amount at +1, all as jumps, but no link is made yet.
struct MacroOnLevel : testing::Test {
    MacroOnLevel() {
        h.inputLeft.assign(64, 1.0f);
        h.inputRight.assign(64, 1.0f);
        h.allocate(48000.0);
        const std::size_t lane = h.addLane(ModuleLaneType::audio, external0, external0);
        macro = &h.append<MacroModuleKernel>(lane);
        level = &h.append<LevelModuleKernel>(lane);
        h.locked([&](DSPKernel&) {
            parameterOf(*level, std::size_t(LevelModuleParameter::level)).setRampTarget(0.0, 0);
            parameterOf(*macro, std::size_t(MacroModuleParameter::macro)).setRampTarget(0.7, 0);
            // Slot 0 at +1 (normalised 1).
            parameterOf(*macro, macro->ownParameterCount()).setRampTarget(1.0, 0);
        });
    }
    RenderHarness h{kAudioUnitType_MusicEffect, 48000.0};
    MacroModuleKernel* macro;
    LevelModuleKernel* level;
};

TEST_F(MacroOnLevel, TargetMovesFromTheSampleTheLinkIsSetAndReturnsWhenTheMacroIsOff) {
    ASSERT_EQ(h.render(8), noErr);
    EXPECT_EQ(h.outputLeft[7], 0.0f) << "Level at 0 before the link";

    // The link is set between renders, and the very first sample of the next render already
    // carries 0.7.
    h.locked([&](DSPKernel&) {
        macro->setModulationTarget(0,
                                   &parameterOf(*level, std::size_t(LevelModuleParameter::level)));
    });
    ASSERT_EQ(h.render(8), noErr);
    EXPECT_FLOAT_EQ(h.outputLeft[0], 0.7f) << "0.7 of the range, in the first sample";
    EXPECT_FLOAT_EQ(h.outputRight[7], 0.7f);

    // Switching the macro off removes its contribution; by sample 1 the level is back at its own
    // 0.
    h.locked([&](DSPKernel&) {
        parameterOf(*macro, std::size_t(MacroModuleParameter::on)).setRampTarget(0.0, 0);
    });
    ASSERT_EQ(h.render(8), noErr);
    EXPECT_EQ(h.outputLeft[1], 0.0f) << "the target falls back to its own value";
}

TEST(ModulationEndToEndTest, OneVoiceMacroMovesTheCutoffOfEveryVoiceOfAnInstrumentLane) {
    RenderHarness h(kAudioUnitType_MusicDevice, 48000.0);
    // Eight voices of polyphony for the instrument lane, while the macro sits on a lane with no
    // routing.
    h.locked([](DSPKernel& k) { k.setPolyphonySettings({8, {}, {}}); });
    const std::size_t controls = h.addLane(ModuleLaneType::audio, LaneRouting{}, LaneRouting{});
    auto& macro = h.append<MacroModuleKernel>(controls);
    const std::size_t instrument = h.addLane(ModuleLaneType::instrument, external0, external0);
    auto& filter = h.append<VAFilterModuleKernel>(instrument);
    KernelParameter& cutoff = parameterOf(filter, std::size_t(VAFilterModuleParameter::frequency));
    h.locked([&](DSPKernel&) {
        // Cutoff at normalised 0 plus macro 1 at amount +1 gives 1, so every one of the 8 voices
        // must reach maxValue within 4 frames.
        cutoff.setRampTarget(0.0, 0);
        parameterOf(macro, std::size_t(MacroModuleParameter::macro)).setRampTarget(1.0, 0);
        parameterOf(macro, macro.ownParameterCount()).setRampTarget(1.0, 0);
        macro.setModulationTarget(0, &cutoff);
    });
    ASSERT_EQ(h.render(4), noErr);
    for (int v = 0; v < 8; ++v) EXPECT_NEAR(filter.frequency[v], cutoff.maxValue, 1e-6) << v;
}

} // namespace
} // namespace vemo
