/*
 * Tests how LaneVoiceState turns MIDI into voices for one lane. A table of cases sends one message
 * per processMIDI call, gathers the voice events of each call, and compares every event's voice,
 * on flag and wasIdle flag with the expected list. Separate tests cover the sustain pedal, all
 * notes off beside reset all controllers, the pitch, velocity and aftertouch a note sets, and an
 * audio lane's per-sample input.
 */
#include "core/engine/LaneVoiceState.h"
#include "tests/support/LaneRunner.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

using test::controlChange;
using test::noteOff;
using test::noteOn;

// One table case: the lane's voice count and both rules, the messages (each sent in its own
// processMIDI call), and the voice events of all the calls joined in order.
struct AllocationCase {
    const char* name;
    int voices;
    PolyphonySameNoteRule sameNote;
    PolyphonyPriorityRule priority;
    std::vector<MIDIMessage> messages; ///< one per sample
    std::vector<VoiceEvent> expected;  ///< every voice event, in order
};

// Lets googletest print a failing parameter by its case name rather than as raw bytes.
void PrintTo(const AllocationCase& c, std::ostream* os) {
    *os << c.name;
}

class VoiceAllocationTest : public testing::TestWithParam<AllocationCase> {};

// voiceEvents is read after each call as that call's events alone; the sustain test below finds it
// empty after a call that sounds nothing new.
TEST_P(VoiceAllocationTest, NotesTakeTheVoicesTheRulesGive) {
    const AllocationCase& c = GetParam();
    LaneVoiceState state(ModuleLaneType::instrument);
    state.voiceCount = c.voices;
    state.sameNoteRule = c.sameNote;
    state.priorityRule = c.priority;
    std::vector<VoiceEvent> events;
    for (const MIDIMessage& m : c.messages) {
        // The two doubles are the lane's left and right audio input for this sample, as the
        // audio-lane test below shows.
        state.processMIDI({m}, 0.0, 0.0);
        events.insert(events.end(), state.voiceEvents.begin(), state.voiceEvents.end());
    }
    // Checked as a fatal assertion so that the loop below never indexes past the shorter list.
    ASSERT_EQ(events.size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].voice, c.expected[i].voice) << c.name << ", event " << i;
        EXPECT_EQ(events[i].on, c.expected[i].on) << c.name << ", event " << i;
        // wasIdle is true when a note takes a voice that was silent and false when it steals a
        // sounding one; every release in the table carries false.
        EXPECT_EQ(events[i].wasIdle, c.expected[i].wasIdle) << c.name << ", event " << i;
    }
}

using Same = PolyphonySameNoteRule;
using Priority = PolyphonyPriorityRule;

// How the expectations follow from the rules. With four voices, a fifth note under newest steals
// voice 0 (note 60, the oldest). Under oldest it steals voice 3 (note 65, the newest). Under
// lowest it steals voice 3 (72, the highest). Under highest it steals voice 0 (60, the lowest).
// With reuse, a returning note 60 goes back to voice 0. With followPriority it takes voice 2
// instead.
INSTANTIATE_TEST_SUITE_P(
    Rules, VoiceAllocationTest,
    testing::Values(
        AllocationCase{
            "newest steals the oldest note",
            4,
            Same::reuse,
            Priority::newest,
            {noteOn(60), noteOn(62), noteOn(64), noteOn(65), noteOn(67)},
            {{0, true, true}, {1, true, true}, {2, true, true}, {3, true, true}, {0, true, false}}},
        AllocationCase{
            "oldest steals the newest note",
            4,
            Same::reuse,
            Priority::oldest,
            {noteOn(60), noteOn(62), noteOn(64), noteOn(65), noteOn(67)},
            {{0, true, true}, {1, true, true}, {2, true, true}, {3, true, true}, {3, true, false}}},
        AllocationCase{"same note returns to its voice",
                       4,
                       Same::reuse,
                       Priority::newest,
                       {noteOn(60), noteOff(60), noteOn(62), noteOn(60)},
                       {{0, true, true}, {0, false, false}, {1, true, true}, {0, true, true}}},
        AllocationCase{"follow priority ignores the old voice of the note",
                       4,
                       Same::followPriority,
                       Priority::newest,
                       {noteOn(60), noteOff(60), noteOn(62), noteOn(60)},
                       {{0, true, true}, {0, false, false}, {1, true, true}, {2, true, true}}},
        AllocationCase{
            "lowest steals the highest sounding note",
            4,
            Same::reuse,
            Priority::lowest,
            {noteOn(60), noteOn(64), noteOn(67), noteOn(72), noteOn(50)},
            {{0, true, true}, {1, true, true}, {2, true, true}, {3, true, true}, {3, true, false}}},
        AllocationCase{
            "highest steals the lowest sounding note",
            4,
            Same::reuse,
            Priority::highest,
            {noteOn(60), noteOn(64), noteOn(67), noteOn(72), noteOn(80)},
            {{0, true, true}, {1, true, true}, {2, true, true}, {3, true, true}, {0, true, false}}},
        AllocationCase{"lowest reuses the free voice with the highest note",
                       2,
                       Same::followPriority,
                       Priority::lowest,
                       {noteOn(60), noteOn(70), noteOff(60), noteOff(70), noteOn(50)},
                       {{0, true, true},
                        {1, true, true},
                        {0, false, false},
                        {1, false, false},
                        {1, true, true}}},
        AllocationCase{"one voice is always voice 0",
                       1,
                       Same::followPriority,
                       Priority::oldest,
                       {noteOn(60), noteOn(62)},
                       {{0, true, true}, {0, true, false}}},
        AllocationCase{"velocity 0 is a release",
                       2,
                       Same::reuse,
                       Priority::newest,
                       {noteOn(60), MIDIMessage{0x90, 60, 0}},
                       {{0, true, true}, {0, false, false}}}));

// While controller 64 is down, a note-off sends no event and keeps the gate at 1. Lifting the
// pedal then releases the note.
TEST(LaneVoiceStateTest, SustainHoldsTheReleaseUntilThePedalRises) {
    LaneVoiceState state(ModuleLaneType::instrument);
    state.voiceCount = 4;
    state.processMIDI({noteOn(60)}, 0, 0);
    state.processMIDI({controlChange(64, 100)}, 0, 0);
    state.processMIDI({noteOff(60, 40)}, 0, 0);
    EXPECT_TRUE(state.voiceEvents.empty());
    EXPECT_EQ(state.gate[0], 1.0);

    state.processMIDI({controlChange(64, 0)}, 0, 0);
    ASSERT_EQ(state.voiceEvents.size(), 1u);
    EXPECT_EQ(state.voiceEvents[0], (VoiceEvent{0, false, false}));
    // The release takes its velocity, 40, from the held note-off, not from the pedal's message.
    EXPECT_EQ(state.velocity[0], 40.0);
    EXPECT_EQ(state.gate[0], 0.0);
    EXPECT_FALSE(state.anyGate);
}

// All three messages go in one call, so a pedal value of exactly 64 must already count as down
// when the note-off arrives.
TEST(LaneVoiceStateTest, PedalValue64CountsAsDown) {
    LaneVoiceState state(ModuleLaneType::instrument);
    state.processMIDI({noteOn(60), controlChange(64, 64), noteOff(60)}, 0, 0);
    EXPECT_EQ(state.gate[0], 1.0);
}

// Controller 121 releases nothing and leaves anyGate set. Controller 123 releases both held notes,
// one event each.
TEST(LaneVoiceStateTest, AllNotesOffReleasesEveryHeldNoteAndAllControllersOffNothing) {
    LaneVoiceState state(ModuleLaneType::instrument);
    state.voiceCount = 4;
    state.processMIDI({noteOn(60), noteOn(64)}, 0, 0);
    state.processMIDI({controlChange(121, 0)}, 0, 0);
    EXPECT_TRUE(state.voiceEvents.empty());
    EXPECT_TRUE(state.anyGate);

    state.processMIDI({controlChange(123, 0)}, 0, 0);
    ASSERT_EQ(state.voiceEvents.size(), 2u);
    // Notes released by controller 123 are given velocity 64.
    EXPECT_EQ(state.velocity[0], 64.0);
    EXPECT_EQ(state.velocity[1], 64.0);
    EXPECT_FALSE(state.anyGate);
}

// Note 69 gives 440 Hz and note 81 gives 880 Hz, twelve semitones higher. startedFromSilence is
// set only when no voice was sounding before the note.
TEST(LaneVoiceStateTest, NoteSetsPitchVelocityAndStartedFromSilence) {
    LaneVoiceState state(ModuleLaneType::instrument);
    state.voiceCount = 2;
    state.processMIDI({noteOn(69, 100)}, 0, 0);
    EXPECT_TRUE(state.startedFromSilence);
    EXPECT_DOUBLE_EQ(state.notePitch[0], 440.0);
    EXPECT_DOUBLE_EQ(state.pitch[0], 440.0);
    EXPECT_EQ(state.velocity[0], 100.0);
    state.processMIDI({noteOn(81)}, 0, 0);
    EXPECT_FALSE(state.startedFromSilence) << "a voice was already sounding";
    EXPECT_DOUBLE_EQ(state.pitch[1], 880.0);

    // Polyphonic aftertouch (status 0xA0) for note 81 reaches voice 1, which holds that note; a
    // value of 127 maps to 1.0.
    state.processMIDI({MIDIMessage{0xA0, 81, 127}}, 0, 0);
    EXPECT_EQ(state.aftertouch[1], 1.0);
}

// An audio lane resets pitch[0] to 220 Hz on every call, whatever a module wrote there before. It
// also copies the two input samples into left[0] and right[0].
TEST(LaneVoiceStateTest, AudioLanesStartEverySampleFromTheDefaultPitch) {
    LaneVoiceState state(ModuleLaneType::audio);
    state.pitch[0] = 12345.0; // a pitch module rewrote it last sample
    state.processMIDI({}, 0.5, -0.5);
    EXPECT_EQ(state.pitch[0], 220.0);
    EXPECT_EQ(state.left[0], 0.5);
    EXPECT_EQ(state.right[0], -0.5);
}

} // namespace
} // namespace vemo
