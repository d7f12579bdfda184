/*
 * Tests the note-event kernel, which turns its event parameter into a single note: a rise above
 * one half sends a note-on built from the note, channel and velocity parameters, and a fall to one
 * half or less sends the note-off for the note that was sent. The fixture drives the kernel
 * through a MIDI test lane whose play() returns the sample's output as hex text. It reads the note
 * shown in the editor from the kernel's metadata record. The tests also cover what ends or
 * restarts the held note: a backward beat jump, an all-notes-off in the lane, and the on switch.
 */
#include "core/kernels/midi/NoteEventModuleKernel.h"
#include "tests/core/kernels/midi/MIDITestLane.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

using test::MIDITestLane;
using test::setValue;
using P = NoteEventModuleParameter;

class NoteEventTest : public ::testing::Test {
protected:
    // Reads metadata record 0 as NoteEventModuleData; the tests expect -1 while no note sounds and
    // the sent note number while one does.
    int32_t displayed() {
        return static_cast<const NoteEventModuleData*>(noteEvent.pullMetadata(0))->note;
    }

    NoteEventModuleKernel noteEvent;
    // Declared after noteEvent, so the lane is built around a kernel that already exists.
    MIDITestLane lane{noteEvent};
};

TEST_F(NoteEventTest, TriggerRiseSendsOneNoteOnAndItsFallTheNoteOff) {
    EXPECT_EQ(displayed(), -1);
    setValue(noteEvent, P::event, 1);
    // With default parameters this is note 60 (0x3C) on the first channel (status 0x90) at
    // velocity 80 (0x50).
    EXPECT_EQ(lane.play(), "90 3C 50");
    EXPECT_EQ(displayed(), 60);
    // A trigger that stays high sends nothing more; only its edges produce messages.
    EXPECT_EQ(lane.play(), "");
    setValue(noteEvent, P::note, 62);
    setValue(noteEvent, P::channel, 3);
    EXPECT_EQ(lane.play("B0 01 00"), "B0 01 00");
    setValue(noteEvent, P::event, 0);
    EXPECT_EQ(lane.play(), "80 3C 40"); // the note that was sent, not the one set since
    EXPECT_EQ(displayed(), -1);
    EXPECT_EQ(lane.play(), "");
    setValue(noteEvent, P::event, 1);
    // The note 62 (0x3E) and channel 3 (status 0x93) set earlier are read only at this new rise.
    EXPECT_EQ(lane.play(), "93 3E 50");
    setValue(noteEvent, P::event, 0.5); // exactly one half counts as released
    // Note-offs go out at velocity 64 (0x40), whatever the note-on velocity was.
    EXPECT_EQ(lane.play(), "83 3E 40");
    EXPECT_EQ(lane.play(), "");
}

TEST_F(NoteEventTest, BeatJumpBackRestartsTheHeldNote) {
    setValue(noteEvent, P::event, 1);
    // Playing at beat 8 and then at beat 0 makes the second sample a jump backwards.
    lane.runner.beat = 8.0;
    EXPECT_EQ(lane.play(), "90 3C 50");
    lane.runner.beat = 0.0;
    EXPECT_EQ(lane.play(), "80 3C 40");
    // The restarted note-on comes one sample after the note-off, not in the same sample.
    EXPECT_EQ(lane.play(), "90 3C 50");
    // A stopped transport (the beat standing still) keeps the note sounding.
    lane.runner.tempo = 0.0;
    EXPECT_EQ(lane.play(), "");
    EXPECT_EQ(lane.play(), "");
}

TEST_F(NoteEventTest, AllNotesOffInTheLaneRestartsTheHeldNoteNextSample) {
    setValue(noteEvent, P::event, 1);
    lane.play();
    // CC 123 (all notes off), here on channel 6, passes first and then ends the held note whatever
    // its channel.
    EXPECT_EQ(lane.play("B5 7B 00"), "B5 7B 00, 80 3C 40");
    EXPECT_EQ(lane.play(), "90 3C 50");
    // CC 120 (all sound off) ends the held note in the same way.
    EXPECT_EQ(lane.play("B0 78 00"), "B0 78 00, 80 3C 40");
    EXPECT_EQ(lane.play(), "90 3C 50");
}

TEST_F(NoteEventTest, SwitchingOffEndsTheNoteAndResetKeepsIt) {
    setValue(noteEvent, P::velocity, 127);
    setValue(noteEvent, P::event, 0.75);
    // An event of 0.75 is above one half, so it triggers, here at velocity 127 (0x7F).
    EXPECT_EQ(lane.play(), "90 3C 7F");
    // reset() sends nothing and leaves the sounding note and its displayed number in place.
    noteEvent.reset();
    EXPECT_EQ(lane.play(), "");
    EXPECT_EQ(displayed(), 60);
    setValue(noteEvent, P::on, 0);
    // Switching off passes the incoming note first and then ends the held note in the same sample.
    EXPECT_EQ(lane.play("90 40 40"), "90 40 40, 80 3C 40");
    EXPECT_EQ(lane.play(), "");
    setValue(noteEvent, P::on, 1);
    // The trigger is still high, so switching back on sends the note again at once.
    EXPECT_EQ(lane.play(), "90 3C 7F");
}

} // namespace
} // namespace vemo
