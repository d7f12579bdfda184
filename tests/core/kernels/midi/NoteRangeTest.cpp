/*
 * Tests the note-range kernel, which keeps note-ons within lowest..highest. In filter mode it
 * drops the rest, and in transpose mode it moves them by whole octaves. Each release goes out as a
 * note-off at velocity 64 to the note that its note-on became. A table runs one note-on and its
 * release through a fresh kernel per case. Two further tests check a release after the range
 * changed, and that all-notes-off or switching off ends held notes.
 */
#include "core/kernels/midi/NoteRangeModuleKernel.h"
#include "tests/core/kernels/midi/MIDITestLane.h"

#include <gtest/gtest.h>

#include <string>

namespace vemo {
namespace {

using test::MIDITestLane;
using test::setValue;
using P = NoteRangeModuleParameter;
using Mode = NoteRangeModuleParameterModeItem;

void setRange(NoteRangeModuleKernel& range, Mode mode, int lowest, int highest) {
    setValue(range, P::mode, static_cast<int>(mode));
    setValue(range, P::lowest, lowest);
    setValue(range, P::highest, highest);
}

TEST(NoteRangeTest, NotesOutsideTheRangeAreDroppedOrMovedByOctaves) {
    struct Case {
        Mode mode;
        int lowest, highest, note;
        // When lowest is above highest, filter passes 59 and 72 but drops 65 between them.
        // Transpose can move a note up or down: 62 becomes 50 and 40 becomes 52 within 48..59.
        // Note 67 has no octave inside 60..64, so it is dropped.
        int expected; // -1: dropped
    } cases[] = {
        {Mode::filter, 60, 72, 59, -1},      {Mode::filter, 60, 72, 73, -1},
        {Mode::filter, 60, 72, 60, 60},      {Mode::filter, 60, 72, 72, 72},
        {Mode::filter, 72, 59, 65, -1},      {Mode::filter, 72, 59, 59, 59},
        {Mode::filter, 72, 59, 72, 72},      {Mode::transpose, 48, 59, 62, 50},
        {Mode::transpose, 48, 59, 40, 52},   {Mode::transpose, 48, 59, 59, 59},
        {Mode::transpose, 60, 64, 67, -1},   {Mode::transpose, 60, 64, 52, 64},
        {Mode::transpose, 72, 59, 65, 77},   {Mode::transpose, 70, 55, 56, 44},
        {Mode::transpose, 70, 55, 58, 70},   {Mode::transpose, 126, 3, 120, 0},
        {Mode::transpose, 126, 3, 10, -1},   {Mode::transpose, 0, 127, 0, 0},
        {Mode::transpose, 127, 127, 7, 127}, {Mode::transpose, 0, 0, 120, 0},
    };
    for (const Case& c : cases) {
        NoteRangeModuleKernel range;
        MIDITestLane lane{range};
        setRange(range, c.mode, c.lowest, c.highest);
        char on[16], off[16];
        // The note is written as two hex digits, the lane's text form; the release uses velocity
        // 0x20.
        std::snprintf(on, sizeof on, "92 %02X 64", c.note);
        std::snprintf(off, sizeof off, "82 %02X 20", c.note);
        const std::string sentOn =
            c.expected < 0 ? "" : test::text({{0x92, uint8_t(c.expected), 100}});
        const std::string sentOff =
            c.expected < 0 ? "" : test::text({{0x82, uint8_t(c.expected), 64}});
        SCOPED_TRACE("mode " + std::to_string(static_cast<int>(c.mode)) + " range " +
                     std::to_string(c.lowest) + "-" + std::to_string(c.highest) + " note " +
                     std::to_string(c.note));
        EXPECT_EQ(lane.play(on), sentOn);
        EXPECT_EQ(lane.play(off), sentOff);
    }
}

TEST(NoteRangeTest, ReleaseEndsTheSentNoteAfterTheRangeChanged) {
    NoteRangeModuleKernel range;
    MIDITestLane lane{range};
    setRange(range, Mode::transpose, 48, 59);
    // Note 62 (0x3E) moves down an octave to 50 (0x32).
    EXPECT_EQ(lane.play("90 3E 64"), "90 32 64");
    setRange(range, Mode::filter, 0, 10);
    // Under the new range 62 would be dropped, yet its release still ends the 50 that was sent.
    EXPECT_EQ(lane.play("80 3E 64"), "80 32 40");
}

TEST(NoteRangeTest, AllNotesOffAndBypassEndHeldNotes) {
    NoteRangeModuleKernel range;
    MIDITestLane lane{range};
    setRange(range, Mode::transpose, 48, 59);
    lane.play("90 3E 64, 91 28 64, 90 7F 64");
    // Held notes end as note-offs ahead of the CC, whatever their channel: 62 became 50, 40 on
    // channel 2 became 52 (0x34), and 127 became 55 (0x37).
    EXPECT_EQ(lane.play("B3 7B 00"), "80 32 40, 81 34 40, 80 37 40, B3 7B 00");
    lane.play("90 3E 64");
    setValue(range, P::on, 0);
    // Switching off ends the note held since the last flush.
    EXPECT_EQ(lane.play(), "80 32 40");
    // The held-note record is gone, so the release passes unchanged.
    EXPECT_EQ(lane.play("80 3E 00"), "80 3E 00");
}

} // namespace
} // namespace vemo
