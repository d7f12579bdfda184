#include "core/engine/KernelLane.h"
#include "tests/support/LaneRunner.h"
#include "tests/support/ProbeKernels.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

using test::LaneRunner;
using test::noteOn;
using test::ProbeGainKernel;
using test::ProbeNoteKernel;
using test::ProbeRecorderKernel;

MIDIMessageVector allNotesOff() {
    MIDIMessageVector v;
    appendAllNotesOff(v);
    return v;
}

TEST(KernelLaneTest, RunsItsKernelsForEveryVoiceCount) {
    for (int voices : {1, 2, 4, 8}) {
        LaneRunner runner(ModuleLaneType::instrument, voices);
        ProbeRecorderKernel source;
        ProbeGainKernel gain;
        runner.add(source).add(gain);
        LaneRunner::set(source, ProbeRecorderKernel::levelParameter, 0.625); // level 0.25
        LaneRunner::set(gain, ProbeGainKernel::gainParameter, 0.25);         // gain 0.5
        const StereoFrame out = runner.run();
        EXPECT_EQ(source.voiceCountSeen, voices);
        EXPECT_DOUBLE_EQ(out.left, voices * 0.125) << voices << " voices";
        EXPECT_DOUBLE_EQ(out.right, voices * 0.125);
    }
}

TEST(KernelLaneTest, EmptyLanesPassAudioOrMIDIAsTheirTypeSays) {
    LaneRunner audio(ModuleLaneType::audio);
    EXPECT_EQ(audio.run(StereoFrame{0.3, -0.2}), (StereoFrame{0.3, -0.2}));

    LaneRunner instrument(ModuleLaneType::instrument, 4);
    EXPECT_EQ(instrument.run(StereoFrame{0.3, -0.2}, {noteOn(60)}), StereoFrame{});

    LaneRunner midi(ModuleLaneType::midi);
    EXPECT_EQ(midi.run(StereoFrame{0.3, -0.2}, {noteOn(60)}), StereoFrame{});
    EXPECT_EQ(midi.midiOut, MIDIMessageVector{noteOn(60)});
}

TEST(KernelLaneTest, InsertingANoteModuleFlushesTheNextSample) {
    LaneRunner runner(ModuleLaneType::instrument, 4);
    ProbeRecorderKernel recorder;
    runner.add(recorder);
    runner.run({}, {noteOn(60)});
    EXPECT_TRUE(runner.lane.voiceState.anyGate);

    ProbeNoteKernel arpeggiatorLike;
    arpeggiatorLike.moduleAddress = 99ull << 32;
    runner.lane.insertModule(&arpeggiatorLike, 0);
    recorder.midiSeen.clear();
    runner.run({}, {noteOn(64)});
    EXPECT_EQ(MIDIMessageVector(recorder.midiSeen.begin(), recorder.midiSeen.end()), allNotesOff())
        << "incoming MIDI dropped, 16 All Notes Off";
    EXPECT_FALSE(runner.lane.voiceState.anyGate) << "the flush went through voice allocation";
    runner.run({}, {noteOn(64)});
    EXPECT_TRUE(runner.lane.voiceState.anyGate) << "one sample only";
}

TEST(KernelLaneTest, SecondEditBeforeTheNextSampleKeepsThePendingFlush) {
    KernelLane lane(ModuleLaneType::midi);
    ProbeNoteKernel notes;
    ProbeGainKernel plain;
    notes.moduleAddress = 1ull << 32;
    plain.moduleAddress = 2ull << 32;
    lane.appendModule(&notes);
    lane.appendModule(&plain);
    EXPECT_TRUE(lane.noteFlush);
}

struct MoveCase {
    const char* name;
    bool flushes[3];
    std::size_t from, to;
    bool expected;
};

void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

class ModuleMoveFlushTest : public testing::TestWithParam<MoveCase> {};

TEST_P(ModuleMoveFlushTest, FlushFollowsTheModulesThatChangePlaces) {
    const MoveCase& c = GetParam();
    KernelLane lane(ModuleLaneType::midi);
    ProbeGainKernel a(c.flushes[0]), b(c.flushes[1]), d(c.flushes[2]);
    ProbeGainKernel* all[] = {&a, &b, &d};
    for (int i = 0; i < 3; ++i) {
        all[i]->moduleAddress = uint64_t(i + 1) << 32;
        lane.appendModule(all[i]);
    }
    lane.noteFlush = false;
    ASSERT_TRUE(lane.moveModule(c.from, c.to));
    EXPECT_EQ(lane.noteFlush, c.expected) << c.name;
    EXPECT_EQ(lane.moduleAt(c.to), all[c.from]);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, ModuleMoveFlushTest,
    testing::Values(MoveCase{"neighbours both flushing", {true, true, false}, 0, 1, true},
                    MoveCase{"neighbour not flushing", {true, false, false}, 0, 1, false},
                    MoveCase{"two places, mover flushing", {true, false, false}, 0, 2, true},
                    MoveCase{"two places, mover quiet", {false, true, true}, 0, 2, false}));

TEST(KernelLaneTest, PolyphonyChangeResetsModulesOnlyWhenTheCountChanges) {
    KernelLane lane(ModuleLaneType::instrument);
    lane.setPolyphony(4);
    ProbeGainKernel kernel;
    lane.appendModule(&kernel);
    const int resetsAfterInsert = kernel.resets;
    EXPECT_EQ(kernel.parameters[ProbeGainKernel::gainParameter].voiceCount, 4);

    lane.setPolyphony(8);
    EXPECT_EQ(kernel.resets, resetsAfterInsert + 1);
    EXPECT_EQ(kernel.voiceCount, 8);
    EXPECT_EQ(kernel.parameters[ProbeGainKernel::gainParameter].voiceCount, 8);
    lane.setPolyphony(8);
    EXPECT_EQ(kernel.resets, resetsAfterInsert + 1);

    KernelLane audio(ModuleLaneType::audio);
    audio.setPolyphony(8);
    EXPECT_EQ(audio.voiceCount, 1) << "Audio lanes keep one voice";
}

TEST(KernelLaneTest, OutOfRangePositionsChangeNothing) {
    KernelLane lane(ModuleLaneType::audio);
    ProbeGainKernel kernel, stranger;
    EXPECT_FALSE(lane.insertModule(&kernel, 1));
    EXPECT_EQ(lane.moduleCount(), 0u);
    lane.appendModule(&kernel);
    EXPECT_FALSE(lane.moveModule(0, 1));
    EXPECT_FALSE(lane.moveModule(3, 0));
    EXPECT_FALSE(lane.removeModule(&stranger));
    EXPECT_EQ(lane.moduleAt(5), nullptr);
    EXPECT_EQ(lane.moduleCount(), 1u);
}

TEST(KernelLaneTest, NonFiniteAudioIsSilencedAtTheLaneOutput) {
    LaneRunner runner(ModuleLaneType::audio);
    ProbeGainKernel gain;
    runner.add(gain);
    const StereoFrame out = runner.run(StereoFrame{std::numeric_limits<double>::infinity(), 0.5});
    EXPECT_EQ(out.left, 0.0);
    EXPECT_EQ(out.right, 0.5);
}

} // namespace
} // namespace vemo
