/*
 * Drives the engine's routing through RenderHarness. Each test adds lanes with an input and an
 * output routing, appends probe kernels to them, renders some frames, then checks the harness's
 * output buffers, the MIDI sent to the host, or the kernel's router and lane state. Within a
 * sample, lanes run top to bottom, so a lane reading a bus hears what lanes above it wrote in that
 * sample and nothing from lanes below. Routing changes go through h.locked. The MIDI tests also
 * check what the routers drop and count when vectors overflow.
 */
#include "tests/support/ProbeKernels.h"
#include "tests/support/RenderHarness.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

using test::ProbeEmitKernel;
using test::ProbeRecorderKernel;
using test::RenderHarness;

constexpr LaneRouting off{LaneRoutingType::off, 0};
// For audio the index names a host output. For MIDI lanes it is the host cable: external(2) takes
// cable 2 events, and external(1) sends on cable 1.
LaneRouting external(int64_t i) {
    return {LaneRoutingType::external, i};
}
// Bus indices are shared by every lane, so two lanes that name the same bus write into one buffer.
LaneRouting bus(int64_t i) {
    return {LaneRoutingType::bus, i};
}

/// An Audio lane whose recorder adds `level` (-1...1) to its input.
ProbeRecorderKernel& sourceLane(RenderHarness& h, LaneRouting in, LaneRouting out, double level) {
    const std::size_t lane = h.addLane(ModuleLaneType::audio, in, out);
    auto& source = h.append<ProbeRecorderKernel>(lane);
    source.recording = false;
    // The level parameter spans 0...1, so the -1...1 level is mapped as (level + 1) / 2: 0.25
    // becomes 0.625, and 0.0 becomes 0.5.
    source.parameters[ProbeRecorderKernel::levelParameter].setRampTarget((level + 1.0) / 2.0, 0);
    return source;
}

TEST(RoutingTest, LanesWritingOneBusAreSummedForALaterReaderInTheSameSample) {
    RenderHarness h;
    sourceLane(h, off, bus(1), 0.25);
    sourceLane(h, off, bus(1), 0.5);
    // Bus 1 holds 0.25 + 0.5 from the two lanes above. This lane adds 0.0 and sends 0.75 to both
    // host channels from the first frame on.
    sourceLane(h, bus(1), external(0), 0.0);
    ASSERT_EQ(h.render(8), noErr);
    for (int i = 0; i < 8; ++i) {
        EXPECT_FLOAT_EQ(h.outputLeft[i], 0.75f) << i;
        EXPECT_FLOAT_EQ(h.outputRight[i], 0.75f) << i;
    }
}

TEST(RoutingTest, ALaneReadingABusBeforeItsWriterHearsSilence) {
    RenderHarness h;
    // The reader sits above the lane that writes bus 2, so the bus is still silent when it is read
    // in each sample.
    sourceLane(h, bus(2), external(0), 0.0);
    sourceLane(h, off, bus(2), 0.5);
    ASSERT_EQ(h.render(8), noErr);
    for (float s : h.outputLeft) EXPECT_EQ(s, 0.0f);
}

TEST(RoutingTest, MIDILaneReachesAnInstrumentLaneBelowInTheSameSample) {
    RenderHarness h;
    h.addLane(ModuleLaneType::midi, external(0), bus(0));
    const std::size_t instrument = h.addLane(ModuleLaneType::instrument, bus(0), external(0));
    auto& recorder = h.append<ProbeRecorderKernel>(instrument);
    // The note-on arrives at sample 0, passes through the MIDI lane into bus 0, and reaches the
    // instrument lane below in that same sample.
    ASSERT_EQ(h.render(4, {RenderHarness::midiEvent(0, {0x90, 60, 100})}), noErr);
    ASSERT_EQ(recorder.midiSeen.size(), 1u);
    EXPECT_EQ(recorder.midiSeen[0], (MIDIMessage{0x90, 60, 100}));
    // The recorder also keeps one value for each rendered sample, so four frames give four values.
    EXPECT_EQ(recorder.values.size(), 4u);
    // The note-on left the instrument lane's gate open.
    EXPECT_TRUE(h.kernel().lanes[instrument].voiceState.anyGate);
}

TEST(RoutingTest, HostMessagesArriveWithTheBytesBeyondTheirLengthZero) {
    RenderHarness h;
    const std::size_t lane = h.addLane(ModuleLaneType::midi, external(2), off);
    auto& recorder = h.append<ProbeRecorderKernel>(lane);
    // The first three events are on cable 2, which the lane reads. The third has data byte 0x80,
    // with its top bit set. The last is on cable 4 and must not arrive.
    std::vector<AURenderEvent> events{RenderHarness::midiEvent(0, {0x92, 60, 100}, 2),
                                      RenderHarness::midiEvent(0, {0xC2, 5}, 2),
                                      RenderHarness::midiEvent(0, {0x90, 0x80, 1}, 2),
                                      RenderHarness::midiEvent(0, {0x90, 60, 100}, 4)};
    // The program change declares two bytes, so this third byte must reach the lane as 0, not 77.
    events[1].data[2] = 77; // beyond the declared length
    ASSERT_EQ(h.render(2, events), noErr);
    ASSERT_EQ(recorder.midiSeen.size(), 2u)
        << "a data byte with its top bit set and cable 4 are dropped";
    EXPECT_EQ(recorder.midiSeen[0], (MIDIMessage{0x92, 60, 100}));
    EXPECT_EQ(recorder.midiSeen[1], (MIDIMessage{0xC2, 5, 0}));
}

TEST(RoutingTest, HostReceivesMessagesWithTheirLengthsAndNeverDeletedOnes) {
    RenderHarness h;
    const std::size_t lane = h.addLane(ModuleLaneType::midi, off, external(1));
    auto& emitter = h.append<ProbeEmitKernel>(lane);
    // In order: a three-byte message, a program change, a deleted message (status 0), and a first
    // byte without its top bit set. Only the first two may reach the host.
    emitter.queued = {{0x91, 60, 100}, {0xC1, 7, 0}, {0x00, 60, 0}, {0x45, 1, 2}};
    ASSERT_EQ(h.render(4), noErr);
    ASSERT_EQ(h.sentMIDI.size(), 2u);
    EXPECT_EQ(h.sentMIDI[0].cable, 1);
    EXPECT_EQ(h.sentMIDI[0].bytes, (std::vector<uint8_t>{0x91, 60, 100}));
    // The program change goes out with its two bytes only, not with the zero that fills the
    // message.
    EXPECT_EQ(h.sentMIDI[1].bytes, (std::vector<uint8_t>{0xC1, 7}));
    EXPECT_EQ(h.sentMIDI[0].sampleTime, 0);
}

// As a MIDI processor, the lane takes cable 0 from the host and sends on cable 0. All 600 messages
// share sample time 3, so they fall into one frame's vector.
TEST(RoutingTest, AHostFloodInOneFrameKeepsTheFirstMessagesInOrderAndCountsTheRest) {
    // Key pressure: none of these ends a note (a release would make room; see MIDIMessageVector).
    RenderHarness h(kAudioUnitType_MIDIProcessor);
    h.addLane(ModuleLaneType::midi, external(0), external(0));
    std::vector<AURenderEvent> events;
    for (int i = 0; i < 600; ++i)
        events.push_back(RenderHarness::midiEvent(3, {0xA0, uint8_t(i % 128), uint8_t(i / 128)}));
    ASSERT_EQ(h.render(8, events), noErr);
    ASSERT_EQ(h.sentMIDI.size(), midiVectorReserve);
    for (std::size_t i = 0; i < h.sentMIDI.size(); ++i)
        ASSERT_EQ(h.sentMIDI[i].bytes,
                  (std::vector<uint8_t>{0xA0, uint8_t(i % 128), uint8_t(i / 128)}))
            << i;
    // Of the 600 offered, midiVectorReserve reach the host, and the router counts every one of the
    // rest.
    EXPECT_EQ(h.kernel().midiRouter.droppedMessageCount(), 600 - midiVectorReserve);
}

/// Adds `count` key pressure messages to its lane's MIDI at every sample (none ends a note).
class FloodKernel : public ModuleKernelPolymorphic<FloodKernel> {
public:
    explicit FloodKernel(std::size_t count) : ModuleKernelPolymorphic(0, false), count(count) {}
    void reset() override {}
    bool createsMIDI() const override { return true; }
    // This runs once per sample with the lane's MIDI vector. After beginProcess<N>, it pushes
    // count key-pressure messages (status 0xA1, data1 = i % 128), and the vector drops whatever
    // does not fit.
    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double) {
        beginProcess<N>(voices);
        for (std::size_t i = 0; i < count; ++i) midi.push_back({0xA1, uint8_t(i % 128), 0});
    }
    std::size_t count;
};

TEST(RoutingTest, ModulesFloodingABusLoseOnlyWhatDoesNotFitAndEveryLossIsCounted) {
    // Two lanes add 300 messages each to bus 0 every sample; a third reads the bus. What the bus
    // (a sample's vector, or a block's) and the reader's vector cannot take is dropped: what
    // arrives and what is counted add up to what was made.
    for (const bool blocks : {false, true}) {
        SCOPED_TRACE(blocks ? "rendered in blocks" : "rendered sample by sample");
        RenderHarness h(kAudioUnitType_MIDIProcessor);
        // The same graph is checked rendered in blocks and rendered sample by sample.
        h.kernel().blockRendering = blocks;
        for (int k = 0; k < 2; ++k)
            h.append<FloodKernel>(h.addLane(ModuleLaneType::midi, off, bus(0)), 300);
        auto& reader = h.append<ProbeRecorderKernel>(h.addLane(ModuleLaneType::midi, bus(0), off));
        constexpr std::size_t frames = 200;
        ASSERT_EQ(h.render(frames), noErr);
        // 2 lanes × 300 messages × 200 frames = 120000 messages offered.
        const std::size_t made = 2 * 300 * frames;
        EXPECT_EQ(reader.midiSeen.size() + h.kernel().midiRouter.droppedMessageCount(), made);
        if (blocks) {
            // A block's bus holds eight vectors' worth, whatever its length.
            EXPECT_GE(reader.midiSeen.size(), 8 * midiVectorReserve);
            continue;
        }
        // Each sample the bus takes the first lane's 300 and the first 212 of the second's.
        ASSERT_EQ(reader.midiSeen.size(), frames * midiVectorReserve);
        // Index 299 is the first lane's last message, 300 starts the second lane's, 511 is the
        // second lane's 212th, and 512 begins the next sample with the first lane again.
        EXPECT_EQ(reader.midiSeen[299], (MIDIMessage{0xA1, 299 % 128, 0}));
        EXPECT_EQ(reader.midiSeen[300], (MIDIMessage{0xA1, 0, 0}));
        EXPECT_EQ(reader.midiSeen[511], (MIDIMessage{0xA1, 211 % 128, 0}));
        EXPECT_EQ(reader.midiSeen[512], (MIDIMessage{0xA1, 0, 0}));
    }
}

TEST(RoutingTest, AnOutputNoLaneWritesAnyMoreFallsSilent) {
    RenderHarness h;
    sourceLane(h, off, external(0), 0.5);
    ASSERT_EQ(h.render(4), noErr);
    EXPECT_FLOAT_EQ(h.outputLeft[3], 0.5f);

    // Only lane 0 wrote external 0. After this re-route no lane writes that output, so its buffer
    // must be zeroed and not keep the last block.
    h.locked([](DSPKernel& k) { k.setLaneOutput(0, bus(0)); });
    ASSERT_EQ(h.render(4), noErr);
    for (float s : h.outputLeft) EXPECT_EQ(s, 0.0f) << "re-routed away";

    h.locked([](DSPKernel& k) { k.setLaneOutput(0, external(0)); });
    // The output is restored without a check, so that the removal below starts from a lane that
    // writes the host output.
    h.render(4);
    h.locked([](DSPKernel& k) { k.removeLane(0); });
    ASSERT_EQ(h.render(4), noErr);
    for (float s : h.outputLeft) EXPECT_EQ(s, 0.0f) << "lane removed";
}

TEST(RoutingTest, ABusNoLaneWritesAnyMoreFallsSilentWhateverTheBlockLengths) {
    // Buses are cleared only where a lane wrote them: a long block written, then shorter and
    // longer ones that nobody writes, must all read silence.
    RenderHarness h;
    sourceLane(h, off, bus(3), 0.5);
    sourceLane(h, bus(3), external(0), 0.0);
    ASSERT_EQ(h.render(64), noErr);
    EXPECT_FLOAT_EQ(h.outputLeft[63], 0.5f);

    h.locked([](DSPKernel& k) { k.setLaneOutput(0, off); });
    // A 16-frame block is shorter than the 64 frames written and a 200-frame block is longer. Both
    // must come back silent over their whole length.
    for (AUAudioFrameCount frames : {16u, 64u, 200u}) {
        ASSERT_EQ(h.render(frames), noErr);
        for (float s : h.outputLeft) EXPECT_EQ(s, 0.0f) << frames;
    }
    h.locked([](DSPKernel& k) { k.setLaneOutput(0, bus(3)); });
    ASSERT_EQ(h.render(100), noErr);
    // Once written again, bus 3 carries 0.5 across a 100-frame block.
    for (float s : h.outputRight) EXPECT_FLOAT_EQ(s, 0.5f) << "written again";
}

TEST(RoutingTest, RoutingToSomethingThatDoesNotExistIsIgnored) {
    RenderHarness h;
    sourceLane(h, off, external(0), 0.5);
    // Each call names something the harness does not have: a bus beyond the last, a second host
    // output, a negative output, a lane index past the only lane, and a routing type outside the
    // enumeration.
    h.locked([](DSPKernel& k) {
        k.setLaneOutput(0, bus(4));
        k.setLaneOutput(0, external(1));
        k.setLaneOutput(0, external(-1));
        k.setLaneOutput(7, bus(0));
        k.setLaneInput(0, LaneRouting{static_cast<LaneRoutingType>(9), 0});
    });
    ASSERT_EQ(h.render(2), noErr);
    EXPECT_FLOAT_EQ(h.outputLeft[1], 0.5f) << "the old routing stays";
}

TEST(RoutingTest, MIDIWaitingWhileTheGraphIsBusyReachesTheNextRenderedSample) {
    RenderHarness h;
    const std::size_t lane = h.addLane(ModuleLaneType::midi, external(0), off);
    auto& recorder = h.append<ProbeRecorderKernel>(lane);
    AUAudioUnitStatus status = noErr;
    // render runs while the lock is held. It still returns noErr, but the lane gets no MIDI, and
    // the event must wait for the next render instead of being lost.
    h.locked([&](DSPKernel&) {
        status = h.render(4, {RenderHarness::midiEvent(0, {0x90, 64, 90})});
    });
    ASSERT_EQ(status, noErr);
    EXPECT_TRUE(recorder.midiSeen.empty());
    ASSERT_EQ(h.render(4), noErr);
    ASSERT_EQ(recorder.midiSeen.size(), 1u);
    EXPECT_EQ(recorder.midiSeen[0], (MIDIMessage{0x90, 64, 90}));
}

TEST(RoutingTest, ChangingALaneTypeDisconnectsTheRoutingTheNewTypeDoesNotUse) {
    RenderHarness h;
    sourceLane(h, off, external(0), 0.5);
    h.locked([](DSPKernel& k) { k.setLaneType(0, ModuleLaneType::midi, 1); });
    // Once the lane is a MIDI lane, its audio output pointer is cleared, so its old external 0
    // routing carries nothing.
    EXPECT_EQ(h.kernel().audioRouter.laneOutputs[0], nullptr);
    h.render(2);
    EXPECT_EQ(h.outputLeft[1], 0.0f);
}

} // namespace
} // namespace vemo
