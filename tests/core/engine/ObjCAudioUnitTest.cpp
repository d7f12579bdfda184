/*
 * Tests the audio unit wrapper through a render harness that owns the unit and its engine kernel.
 * Each test builds lanes, appends probe kernels that record what they see (values, sample rate,
 * resets), renders some frames and then checks outputs and kernel state. The tests cover
 * construction per component type, render error codes, in-place and single-buffer output,
 * sample-rate reallocation and refusal, unit reset, and the load guard. While that guard is held,
 * rendering is suspended; when it ends, the next segment jumps parameters straight to their
 * values.
 */
#include "tests/support/ProbeKernels.h"
#include "tests/support/RenderHarness.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <stdexcept>

namespace vemo {
namespace {

using test::ProbeGainKernel;
using test::ProbeRecorderKernel;
using test::RenderHarness;

// A routing of kind off with index 0, used where a lane takes no host input.
constexpr LaneRouting off{LaneRoutingType::off, 0};
// Routes a lane to host bus i; the side-chain test shows that input index 1 reads the side-chain
// bus, not the main input.
LaneRouting external(int64_t i) {
    return {LaneRoutingType::external, i};
}

// Each accepted type maps to its own unit kind (0, 1, 2) with 0, 2 or 1 input buses. Every kind
// has one output bus, 512 frames at most and 44100 Hz by default.
TEST(ObjCAudioUnitTest, KindsHaveTheirBusesAndOnlyTheThreeComponentTypesAreAccepted) {
    struct Case {
        FourCharCode type;
        int64_t unitType;
        std::size_t inputs;
    };
    for (const Case c :
         {Case{kAudioUnitType_MusicDevice, 0, 0}, Case{kAudioUnitType_MusicEffect, 1, 2},
          Case{kAudioUnitType_MIDIProcessor, 2, 1}}) {
        ObjCAudioUnit unit(AudioComponentDescription{c.type, 0, 0});
        EXPECT_EQ(unit.type, c.unitType);
        EXPECT_EQ(unit.inputBusses()->count(), c.inputs);
        EXPECT_EQ(unit.outputBusses()->count(), 1u);
        EXPECT_EQ(unit.maximumFramesToRender(), 512u);
        EXPECT_EQ(unit.vemoSampleRate(), 44100);
    }
    // A plain effect component type is not one of the three, so construction throws instead of
    // producing a unit with no kind.
    EXPECT_THROW(ObjCAudioUnit(AudioComponentDescription{kAudioUnitType_Effect, 0, 0}),
                 std::invalid_argument);
}

TEST(ObjCAudioUnitTest, EffectRendersInPlaceWhenTheHostGivesNoOutputBuffers) {
    RenderHarness h(kAudioUnitType_MusicEffect);
    h.inputLeft.assign(32, 0.25f);
    h.inputRight.assign(32, -0.25f);
    h.allocate(44100.0);
    const std::size_t lane = h.addLane(ModuleLaneType::audio, external(0), external(0));
    // Ramping with 0 frames sets the gain at once, so frame 31 already shows the full result:
    // input 0.25 gives 0.5 and -0.25 gives -0.5.
    h.append<ProbeGainKernel>(lane).parameters[ProbeGainKernel::gainParameter].setRampTarget(1.0,
                                                                                             0);
    h.nullOutputBuffers = true;
    ASSERT_EQ(h.render(32), noErr);
    // With no host buffers, the output list's first buffer is the left input buffer itself, which
    // shows the render was done in place.
    EXPECT_EQ(h.lastOutputList.buffers[0].data, h.inputLeft.data());
    EXPECT_FLOAT_EQ(h.outputLeft[31], 0.5f);
    EXPECT_FLOAT_EQ(h.outputRight[31], -0.5f);
}

TEST(ObjCAudioUnitTest, MonoInputFeedsBothChannelsAndSideChainHasItsOwnBus) {
    RenderHarness h(kAudioUnitType_MusicEffect);
    h.inputLeft.assign(16, 0.3f);
    h.sideChainLeft.assign(16, 0.1f);
    h.allocate(44100.0);
    h.addLane(ModuleLaneType::audio, external(0), external(0));
    h.addLane(ModuleLaneType::audio, external(1), external(0));
    ASSERT_EQ(h.render(16), noErr);
    EXPECT_FLOAT_EQ(h.outputLeft[5], 0.4f);
    EXPECT_FLOAT_EQ(h.outputRight[5], 0.4f);
}

// With no input connected, render fails with NoConnection before the engine runs, so the beat
// position is unchanged. The MIDI processor, which has one input bus, is refused the same way.
TEST(ObjCAudioUnitTest, EffectWithoutAnInputRendersNothingAndKeepsItsClock) {
    RenderHarness h(kAudioUnitType_MusicEffect);
    h.provideInput = false;
    const double before = h.kernel().beatPosition;
    EXPECT_EQ(h.render(64), kAudioUnitErr_NoConnection);
    EXPECT_EQ(h.kernel().beatPosition, before);

    RenderHarness midi(kAudioUnitType_MIDIProcessor);
    midi.provideInput = false;
    EXPECT_EQ(midi.render(64), kAudioUnitErr_NoConnection);
}

// 513 is one frame past the 512 maximum. The final 512-frame render on the same harness shows that
// a refusal leaves the unit able to render.
TEST(ObjCAudioUnitTest, TooManyFramesAreRefusedInsteadOfOverrunningTheBuffers) {
    RenderHarness h;
    EXPECT_EQ(h.render(513), kAudioUnitErr_TooManyFramesToProcess);
    RenderHarness effect(kAudioUnitType_MusicEffect);
    EXPECT_EQ(effect.render(4096), kAudioUnitErr_TooManyFramesToProcess);
    EXPECT_EQ(h.render(512), noErr);
}

// Only the left output reaches 0.5; the right buffer stays at the zero it started with.
TEST(ObjCAudioUnitTest, OneOutputBufferGetsTheLeftChannel) {
    RenderHarness h;
    const std::size_t lane = h.addLane(ModuleLaneType::audio, off, external(0));
    h.append<ProbeRecorderKernel>(lane)
        .parameters[ProbeRecorderKernel::levelParameter]
        .setRampTarget(0.75, 0);
    h.outputBufferCount = 1;
    ASSERT_EQ(h.render(8), noErr);
    EXPECT_FLOAT_EQ(h.outputLeft[7], 0.5f);
    EXPECT_EQ(h.outputRight[7], 0.0f);
}

TEST(ObjCAudioUnitTest, ReallocationAtAnotherRateResetsEveryModuleAtThatRate) {
    RenderHarness h;
    const std::size_t lane = h.addLane(ModuleLaneType::instrument, external(0), external(0));
    auto& kernel = h.append<ProbeRecorderKernel>(lane);
    // Note-on (0x90), note 60, velocity 100 at frame 0 opens a gate, so the reset below has
    // something to clear.
    h.render(16, {RenderHarness::midiEvent(0, {0x90, 60, 100})});
    ASSERT_TRUE(h.kernel().lanes[lane].voiceState.anyGate);
    const int resets = kernel.resets;

    h.unit->deallocateRenderResources();
    ASSERT_EQ(h.allocate(48000.0), noErr);
    EXPECT_EQ(h.unit->vemoSampleRate(), 48000);
    EXPECT_EQ(kernel.sampleRate, 48000.0);
    EXPECT_GT(kernel.resets, resets);
    EXPECT_FALSE(h.kernel().lanes[lane].voiceState.anyGate) << "lanes were reset";
    // Smoothing is sized from the new rate: 20 ms at 48000 Hz is 0.02 × 48000 = 960 frames.
    EXPECT_EQ(kernel.parameters[ProbeRecorderKernel::valueParameter].smoothingFrames, 960u);
}

TEST(ObjCAudioUnitTest, ARateOutsideTheSupportedOnesIsRefusedAndRenderingGoesOnAtTheKeptOne) {
    // Rates that are none, and rates below 8 kHz or above 768 kHz (delay lines sized by a rate of
    // 10 MHz would take gigabytes).
    for (const double rate : {0.0, -44100.0, std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(), 7999.0, 768001.0, 1e7}) {
        SCOPED_TRACE(rate);
        RenderHarness h(kAudioUnitType_MusicEffect, 48000.0);
        const std::size_t lane = h.addLane(ModuleLaneType::audio, external(0), external(0));
        auto& recorder = h.append<ProbeRecorderKernel>(lane);
        recorder.parameters[ProbeRecorderKernel::levelParameter].setRampTarget(0.75, 0);
        h.inputLeft.assign(16, 0.25f);

        // A refused rate leaves setFormat returning false on the first bus of each array.
        EXPECT_FALSE((*h.unit->outputBusses())[0].setFormat(AudioFormat{rate, 2}));
        EXPECT_FALSE((*h.unit->inputBusses())[0].setFormat(AudioFormat{rate, 2}));
        // Allocation still succeeds and runs at the 48000 Hz the buses kept, so the host gets
        // working output rather than an error.
        ASSERT_EQ(h.allocate(rate), noErr) << "the buses kept their formats";
        for (const AUAudioUnitBusArray* buses : {h.unit->outputBusses(), h.unit->inputBusses()})
            for (std::size_t i = 0; i < buses->count(); ++i)
                EXPECT_EQ((*buses)[i].format().sampleRate, 48000.0);
        EXPECT_EQ(h.unit->vemoSampleRate(), 48000);
        EXPECT_EQ(h.kernel().sampleRate, 48000.0);
        EXPECT_EQ(recorder.sampleRate, 48000.0);

        // The kernel's own setter also ignores a bad rate, so the engine and its modules stay at
        // 48000.
        h.kernel().setSampleRate(rate);
        EXPECT_EQ(h.kernel().sampleRate, 48000.0) << "the engine keeps its rate too";
        EXPECT_EQ(recorder.sampleRate, 48000.0);

        ASSERT_EQ(h.render(16), noErr);
        EXPECT_FLOAT_EQ(h.outputLeft[15], 0.75f);
    }
}

// Both ends of the range are inclusive: 8000 and 768000 are accepted, while 7999 and 768001 above
// are refused.
TEST(ObjCAudioUnitTest, TheLowestAndHighestSupportedRatesAreTaken) {
    for (const double rate : {8000.0, 768000.0}) {
        RenderHarness h(kAudioUnitType_MusicEffect, 48000.0);
        const std::size_t lane = h.addLane(ModuleLaneType::audio, external(0), external(0));
        auto& recorder = h.append<ProbeRecorderKernel>(lane);
        h.unit->deallocateRenderResources();
        ASSERT_EQ(h.allocate(rate), noErr) << rate;
        EXPECT_EQ(h.unit->vemoSampleRate(), static_cast<int64_t>(rate));
        EXPECT_EQ(recorder.sampleRate, rate);
    }
}

TEST(ObjCAudioUnitTest, UnitResetSilencesHeldVoices) {
    RenderHarness h;
    const std::size_t lane = h.addLane(ModuleLaneType::instrument, external(0), external(0));
    h.render(4, {RenderHarness::midiEvent(0, {0x90, 60, 100})});
    ASSERT_TRUE(h.kernel().lanes[lane].voiceState.anyGate);
    // The unit's reset reaches the lanes' voice state and closes every open gate.
    h.unit->reset();
    EXPECT_FALSE(h.kernel().lanes[lane].voiceState.anyGate);
}

TEST(ObjCAudioUnitTest, StateLoadSuspendsRenderingAndTheFirstSegmentJumpsToTheLoadedValues) {
    RenderHarness h;
    const std::size_t lane = h.addLane(ModuleLaneType::audio, off, external(0));
    auto& old = h.append<ProbeRecorderKernel>(lane);
    old.parameters[ProbeRecorderKernel::levelParameter].setRampTarget(1.0, 0);
    h.render(8);

    // What the preset loader does, inside the engine's guard.
    std::optional<DSPKernel::LoadGuard> load(std::in_place, h.kernel());
    const double beatBefore = h.kernel().beatPosition;
    h.render(64);
    // While suspended, the output stays silent but the beat position still advances by the
    // rendered frames.
    for (float s : h.outputLeft) EXPECT_EQ(s, 0.0f) << "suspended: only the clock moves";
    EXPECT_GT(h.kernel().beatPosition, beatBefore);

    // Lane removal is done under the graph lock via locked(), as any graph edit must be.
    h.locked([](DSPKernel& k) { k.removeAllLanes(); });
    const std::size_t rebuilt = h.addLane(ModuleLaneType::audio, off, external(0));
    auto& loaded = h.append<ProbeRecorderKernel>(rebuilt);
    ModuleAdapter& adapter = *h.adapters.back();
    adapter.setUIValueForParameter(0.8f, ProbeRecorderKernel::valueParameter); // smoothed
    h.unit->reset();
    load.reset();

    h.render(4);
    ASSERT_FALSE(loaded.values.empty());
    // The first value after the load is already 0.8, so the pending jump applied instead of
    // smoothing. The flag clears after that one segment.
    EXPECT_FLOAT_EQ(static_cast<float>(loaded.values[0]), 0.8f) << "no 20 ms glide";
    EXPECT_FALSE(h.kernel().renderGate().jumps);

    adapter.setUIValueForParameter(0.0f, ProbeRecorderKernel::valueParameter);
    h.render(4);
    // values[5] is the second sample of the second 4-frame render. It is still above 0.7 on the
    // way to 0, so the value is gliding, not jumping.
    EXPECT_GT(loaded.values[5], 0.7) << "later user changes ramp again";
}

// Both a normal end and an exception must leave the kernel unsuspended and unlocked, with the jump
// pending.
TEST(ObjCAudioUnitTest, ALoadGuardResumesWithTheJumpPendingAndTheLockFreeHoweverTheLoadEnds) {
    for (const bool throws : {false, true}) {
        SCOPED_TRACE(throws ? "the load throws" : "the load completes");
        RenderHarness h;
        const std::size_t lane = h.addLane(ModuleLaneType::audio, off, external(0));
        auto& recorder = h.append<ProbeRecorderKernel>(lane);
        recorder.parameters[ProbeRecorderKernel::levelParameter].setRampTarget(1.0, 0);
        ModuleAdapter& adapter = *h.adapters.back();
        h.render(8);
        recorder.values.clear();

        try {
            const DSPKernel::LoadGuard load(h.kernel());
            {
                // A nested guard on the same kernel ends at this brace; the checks below show the
                // outer load stays suspended and locked.
                const DSPKernel::LoadGuard inner(h.kernel());
                adapter.setUIValueForParameter(0.8f, ProbeRecorderKernel::valueParameter);
            }
            const DSPKernel::RenderGate during = h.kernel().renderGate();
            EXPECT_TRUE(during.suspended) << "an inner guard leaves the outer load framed";
            EXPECT_TRUE(during.locked);
            // Edits inside the load do not wait for the lock the load holds.
            h.kernel().setLaneOutput(lane, external(0));
            h.kernel().resetLanes();
            h.render(16);
            EXPECT_TRUE(recorder.values.empty()) << "nothing renders during the load";
            // Throwing unwinds the outer guard during stack unwinding, which is the path the
            // after-checks test.
            if (throws) throw std::runtime_error("the load failed midway");
        } catch (const std::runtime_error&) {
        }

        const DSPKernel::RenderGate after = h.kernel().renderGate();
        EXPECT_FALSE(after.suspended);
        EXPECT_TRUE(after.jumps);
        EXPECT_FALSE(after.locked);
        h.render(4);
        ASSERT_EQ(recorder.values.size(), 4u);
        EXPECT_FLOAT_EQ(static_cast<float>(recorder.values[0]), 0.8f) << "no 20 ms glide";
        EXPECT_EQ(h.outputLeft[0], 1.0f);
        EXPECT_FALSE(h.kernel().renderGate().jumps);
    }
}

} // namespace
} // namespace vemo
