#include "tests/support/ProbeKernels.h"
#include "tests/support/RenderHarness.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

using test::ProbeGainKernel;
using test::ProbeModulatorKernel;
using test::ProbeRecorderKernel;
using test::RenderHarness;

constexpr LaneRouting off{LaneRoutingType::off, 0};
LaneRouting external(int64_t i) {
    return {LaneRoutingType::external, i};
}
LaneRouting bus(int64_t i) {
    return {LaneRoutingType::bus, i};
}

struct GraphEditsTest : testing::Test {
    RenderHarness h;
    DSPKernel& k = h.kernel();
};

TEST_F(GraphEditsTest, LaneCountStopsAtSixteenAndInsertionIndexMustExist) {
    h.locked([](DSPKernel& k) {
        for (int i = 0; i < 3; ++i) k.insertLane(ModuleLaneType::audio, 0);
        EXPECT_FALSE(k.insertLane(ModuleLaneType::midi, 4));
        EXPECT_TRUE(k.insertLane(ModuleLaneType::midi, 3));
        EXPECT_EQ(k.lanes[3].laneType, ModuleLaneType::midi) << "index 3 of 3 appends";
        while (k.laneCount() < 16) k.insertLane(ModuleLaneType::audio, 0);
        EXPECT_FALSE(k.insertLane(ModuleLaneType::audio, 0));
    });
    EXPECT_EQ(k.laneCount(), 16u);
    EXPECT_EQ(k.midiRouter.laneSlotCount(), 16u);
    EXPECT_EQ(k.audioRouter.laneSlotCount(), 16u);
}

TEST_F(GraphEditsTest, MovingAndRemovingLanesKeepsEveryLanesRouting) {
    h.addLane(ModuleLaneType::audio, off, external(0)); // A
    h.addLane(ModuleLaneType::audio, off, bus(1));      // B
    h.addLane(ModuleLaneType::audio, off, bus(2));      // C
    AudioRouter& router = k.audioRouter;
    StereoFrame* a = router.laneOutputs[0];
    StereoFrame* b = router.laneOutputs[1];
    StereoFrame* c = router.laneOutputs[2];

    h.locked([](DSPKernel& k) { k.moveLane(0, 2); });
    EXPECT_EQ(router.laneOutputs[0], b);
    EXPECT_EQ(router.laneOutputs[1], c);
    EXPECT_EQ(router.laneOutputs[2], a);

    h.locked([](DSPKernel& k) { k.removeLane(1); });
    ASSERT_EQ(k.laneCount(), 2u);
    EXPECT_EQ(router.laneOutputs[0], b);
    EXPECT_EQ(router.laneOutputs[1], a);
    h.locked([](DSPKernel& k) {
        k.moveLane(0, 5);
        k.removeLane(9);
    });
    EXPECT_EQ(k.laneCount(), 2u);
}

TEST_F(GraphEditsTest, LoadingTwiceLeavesOneRouterSlotPerLane) {
    for (int load = 0; load < 2; ++load) {
        h.locked([](DSPKernel& k) { k.removeAllLanes(); });
        h.addLane(ModuleLaneType::midi, external(0), bus(0));
        const std::size_t lane = h.addLane(ModuleLaneType::instrument, bus(0), external(0));
        h.append<ProbeRecorderKernel>(lane);
    }
    EXPECT_EQ(k.laneCount(), 2u);
    EXPECT_EQ(k.midiRouter.laneSlotCount(), 2u);
    EXPECT_EQ(k.audioRouter.laneSlotCount(), 2u);
    EXPECT_EQ(k.modules.size(), 1u);
}

TEST_F(GraphEditsTest, ModuleMovedFromAnEightVoiceLaneToAnAudioLaneRunsOneVoiceAfterAReset) {
    h.locked([](DSPKernel& k) { k.setPolyphonySettings({8, {}, {}}); });
    const std::size_t instrument = h.addLane(ModuleLaneType::instrument, off, external(0));
    h.addLane(ModuleLaneType::audio, off, external(0));
    auto& kernel = h.append<ProbeRecorderKernel>(instrument);
    h.render(4);
    EXPECT_EQ(kernel.voiceCountSeen, 8);
    const int resets = kernel.resets;

    h.locked([](DSPKernel& k) { k.moveModule(0, 0, 1, 0); });
    EXPECT_EQ(kernel.resets, resets + 1);
    for (const KernelParameter& p : kernel.parameters) EXPECT_EQ(p.voiceCount, 1);
    h.render(1);
    EXPECT_EQ(kernel.voiceCountSeen, 1);
    EXPECT_EQ(k.lanes[0].moduleCount(), 0u);
    EXPECT_EQ(k.modules.count(kernel.moduleAddress), 1u) << "it stays registered";
}

TEST_F(GraphEditsTest, EditsOnLanesOrPositionsThatDoNotExistRegisterNothing) {
    h.addLane(ModuleLaneType::audio, off, external(0));
    ModuleKernel& stray = h.adopt(std::make_unique<ProbeGainKernel>());
    h.locked([&](DSPKernel& k) {
        k.appendModule(&stray, 5);
        k.moveModule(0, 0, 3, 0);
        k.removeModule(&stray, 4);
        k.setLaneType(8, ModuleLaneType::midi, 1);
    });
    k.insertModule(&stray, 0, 2);
    EXPECT_TRUE(k.modules.empty());
    EXPECT_EQ(k.lanes[0].moduleCount(), 0u);
}

TEST_F(GraphEditsTest, InsertModuleAndRemoveModulationTargetTakeTheLockThemselves) {
    const std::size_t lane = h.addLane(ModuleLaneType::audio, off, external(0));
    auto& modulator = h.append<ProbeModulatorKernel>(lane);
    ModuleKernel& target = h.adopt(std::make_unique<ProbeGainKernel>());
    k.insertModule(&target, lane, 0); // would deadlock if it expected the caller's lock
    EXPECT_EQ(k.lanes[lane].moduleAt(0), &target);

    h.locked([&](DSPKernel&) {
        modulator.setModulationTarget(0, &target.parameters[ProbeGainKernel::gainParameter]);
        modulator.setModulationTarget(1, &target.parameters[ProbeGainKernel::scalarParameter]);
    });
    k.removeModulationTarget(&modulator, 0);
    ASSERT_EQ(modulator.modulationTargets.size(), 1u);
    EXPECT_EQ(modulator.modulationTargets[0], &target.parameters[ProbeGainKernel::scalarParameter]);
    k.removeModulationTarget(&modulator, 3);
    EXPECT_EQ(modulator.modulationTargets.size(), 1u);
}

TEST_F(GraphEditsTest, AddedModuleGetsTheEngineRateAndTempo) {
    h.allocate(48000.0);
    const std::size_t lane = h.addLane(ModuleLaneType::audio, off, external(0));
    auto& kernel = h.append<ProbeRecorderKernel>(lane);
    EXPECT_EQ(kernel.sampleRate, 48000.0);
    EXPECT_EQ(kernel.tempo, &k.tempo);
    k.setTempo(2000.0);
    EXPECT_EQ(kernel.currentTempo(), 990.0);
}

} // namespace
} // namespace vemo
