/*
 * Tests the transposer kernel. It shifts each note-on by the semitones parameter and keeps a
 * record of every note it sends. Each release then goes to the note that its own note-on became. A
 * note-on shifted outside 0..127 comes out with status byte 0 and its data bytes unchanged, and so
 * does its release. Other tests cover a change of semitones while notes are held, releases on
 * another channel, the lane's note flush, and switching off.
 */
#include "core/kernels/midi/TransposerModuleKernel.h"
#include "tests/core/kernels/midi/MIDITestLane.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

using test::MIDITestLane;
using test::setValue;
using P = TransposerModuleParameter;

class TransposerTest : public ::testing::Test {
protected:
    TransposerModuleKernel transposer;
    MIDITestLane lane{transposer};
};

TEST_F(TransposerTest, ShiftsNotesAndTheirReleasesInPlace) {
    setValue(transposer, P::semitones, 12);
    EXPECT_EQ(lane.play("90 3C 5A"), "90 48 5A");
    EXPECT_EQ(lane.play("80 3C 1E"), "80 48 1E");
    // Aftertouch and the CC pass unchanged, while a note-on at velocity 0 is shifted like the
    // other releases.
    EXPECT_EQ(lane.play("90 3C 5A, A0 3C 10, B0 7B 00, 90 3C 00"),
              "90 48 5A, A0 3C 10, B0 7B 00, 90 48 00");
}

TEST_F(TransposerTest, NotesPushedOutOfTheKeysAreDeletedBothWays) {
    struct Case {
        double semitones;
        const char* on;
        const char* off;
    } cases[] = {
        {12, "90 78 64", "80 78 30"},
        {-12, "90 05 64", "90 05 00"},
        {24, "9F 7F 01", "8F 7F 00"},
    };
    for (const Case& c : cases) {
        TransposerModuleKernel k;
        MIDITestLane l{k};
        setValue(k, P::semitones, c.semitones);
        SCOPED_TRACE(c.on);
        const MIDIMessageVector on = test::midi(c.on);
        const MIDIMessageVector off = test::midi(c.off);
        EXPECT_EQ(l.play(on), test::text({{0x00, on[0].data1, on[0].data2}}));
        EXPECT_EQ(l.play(off), test::text({{0x00, off[0].data1, off[0].data2}}));
        setValue(k, P::on, 0);
        // Nothing was sent, so switching off has no note to end.
        EXPECT_EQ(l.play(), ""); // nothing was sent, so nothing to end
    }
}

TEST_F(TransposerTest, ReleasesFollowTheirOwnNoteOnsAcrossChanges) {
    setValue(transposer, P::semitones, 12);
    lane.play("90 3C 64");
    setValue(transposer, P::semitones, 7);
    // 60 + 7 gives 67 (0x43).
    EXPECT_EQ(lane.play("90 3C 64"), "90 43 64");
    // Two notes on channel 1 are held for key 60; the first release ends the older one, 72 (0x48),
    // and the next ends 67.
    EXPECT_EQ(lane.play("80 3C 00"), "80 48 00");
    EXPECT_EQ(lane.play("80 3C 00"), "80 43 00");
    EXPECT_EQ(lane.play("80 3C 00"), "80 3C 00"); // no record: untransposed
    lane.play("90 3C 64");
    EXPECT_EQ(lane.play("81 3C 00"), "81 3C 00"); // another channel: no record matches
}

TEST_F(TransposerTest, SwitchingOffEndsTransposedNotesAndAllNotesOffKeepsTheRecords) {
    setValue(transposer, P::semitones, -3);
    lane.play("90 3C 64, 93 40 64");
    // The lane flush passes untouched and the records stay for the releases.
    lane.runner.lane.noteFlush = true;
    lane.play();
    // The record survived the flush, so the release still goes to 60 - 3 = 57 (0x39).
    EXPECT_EQ(lane.play("80 3C 00"), "80 39 00");
    setValue(transposer, P::on, 0);
    // Switching off passes the input first, then ends the remaining note 64 - 3 = 61 (0x3D) on
    // channel 4 at velocity 64.
    EXPECT_EQ(lane.play("90 30 64"), "90 30 64, 83 3D 40");
    EXPECT_EQ(lane.play(), "");
    setValue(transposer, P::on, 1);
    // Switching off cleared the record, so this release passes unchanged.
    EXPECT_EQ(lane.play("83 40 00"), "83 40 00");
}

} // namespace
} // namespace vemo
