/*
 * Tests the scale kernel. It moves each note-on onto a switched-on pitch class (nearest, nearest
 * down or nearest up) or drops it in filter mode. Each release goes out as a note-off at velocity
 * 64 to the note that its note-on became. setScale turns the twelve pitch-class parameters on or
 * off from text, and a case table runs a note-on and its release through a fresh kernel. Further
 * tests cover held notes across a scale change, all-notes-off, all-sound-off, bypass, and messages
 * that are not notes.
 */
#include "core/kernels/midi/ScaleModuleKernel.h"
#include "tests/core/kernels/midi/MIDITestLane.h"

#include <gtest/gtest.h>

#include <string>

namespace vemo {
namespace {

using test::MIDITestLane;
using test::setValue;
using P = ScaleModuleParameter;
using Mode = ScaleModuleParameterModeItem;

/// Switches the pitch classes named by "C D E F G A B" style text (sharps as "C#").
void setScale(ScaleModuleKernel& scale, const std::string& classes) {
    // Class k is set at index P::c + k, so the twelve class parameters must follow P::c in this
    // order.
    static const char* names[12] = {"C",  "C#", "D",  "D#", "E",  "F",
                                    "F#", "G",  "G#", "A",  "A#", "B"};
    for (std::size_t k = 0; k < 12; ++k) {
        // Padding both the name and the text with spaces keeps "C" from matching inside "C#": " C
        // " is not found in " C# ".
        const std::string name = std::string(" ") + names[k] + " ";
        // Empty text turns every class off.
        const bool on = (" " + classes + " ").find(name) != std::string::npos;
        setValue(scale, static_cast<std::size_t>(P::c) + k, on ? 1 : 0);
    }
}

const char* const cMajor = "C D E F G A B";

TEST(ScaleTest, NotesOutsideTheScaleAreMovedOrDroppedByMode) {
    struct Case {
        const char* scale;
        Mode mode;
        int note;
        int expected; // -1: dropped
    } cases[] = {
        {cMajor, Mode::nearest, 61, 60}, // a tie goes down
        {cMajor, Mode::nearestDown, 61, 60},
        {cMajor, Mode::nearestUp, 61, 62},
        {cMajor, Mode::filter, 61, -1},
        {cMajor, Mode::filter, 62, 62},
        {"C E", Mode::nearest, 63, 64},
        {"C E", Mode::nearest, 62, 60},
        {"C#", Mode::nearest, 0, -1}, // nothing below note 0
        {"C#", Mode::nearestUp, 0, 1},
        {"C D E F A B", Mode::nearest, 127, -1}, // G off: nothing above note 127
        {"C D E F A B", Mode::nearestDown, 127, 125},
        {"", Mode::nearest, 60, -1},
        {"", Mode::nearestUp, 60, -1},
        {"B", Mode::nearestUp, 60, 71},    // eleven steps up
        {"C#", Mode::nearestDown, 60, 49}, // eleven steps down
    };
    // Each case builds a new kernel and lane, so no held note carries over from the case before.
    for (const Case& c : cases) {
        ScaleModuleKernel scale;
        MIDITestLane lane{scale};
        setScale(scale, c.scale);
        setValue(scale, P::mode, static_cast<int>(c.mode));
        char on[16], off[16];
        std::snprintf(on, sizeof on, "91 %02X 64", c.note);
        std::snprintf(off, sizeof off, "81 %02X 20", c.note);
        const std::string sentOn =
            c.expected < 0 ? "" : test::text({{0x91, uint8_t(c.expected), 100}});
        const std::string sentOff =
            c.expected < 0 ? "" : test::text({{0x81, uint8_t(c.expected), 64}});
        SCOPED_TRACE(std::string("scale \"") + c.scale + "\" mode " +
                     std::to_string(static_cast<int>(c.mode)) + " note " + std::to_string(c.note));
        EXPECT_EQ(lane.play(on), sentOn);
        EXPECT_EQ(lane.play(off), sentOff); // a dropped note's release is consumed too
    }
}

TEST(ScaleTest, ReleasesLeaveAsNoteOffsWithVelocity64) {
    ScaleModuleKernel scale;
    MIDITestLane lane{scale};
    EXPECT_EQ(lane.play("90 3C 64, 90 3E 64"), "90 3C 64, 90 3E 64");
    // A note-off at velocity 100 and a note-on at velocity 0 both leave as status 0x80 at velocity
    // 64.
    EXPECT_EQ(lane.play("80 3C 64, 90 3E 00"), "80 3C 40, 80 3E 40");
    EXPECT_EQ(lane.play("80 3C 64"), "80 3C 64"); // nothing held: passes
}

TEST(ScaleTest, ReleaseEndsTheSentNoteAfterTheScaleChanged) {
    ScaleModuleKernel scale;
    MIDITestLane lane{scale};
    setScale(scale, cMajor);
    setValue(scale, P::mode, static_cast<int>(Mode::nearestUp));
    // In C major, 61 is not in the scale, and nearest up moves it to 62 (0x3E).
    EXPECT_EQ(lane.play("90 3D 64"), "90 3E 64");
    setScale(scale, "C C# D");
    setValue(scale, P::mode, static_cast<int>(Mode::filter));
    // In the new scale 61 would now pass unmoved, but the release still ends the 62 that was sent.
    EXPECT_EQ(lane.play("80 3D 00"), "80 3E 40");
}

TEST(ScaleTest, AllNotesOffAndBypassEndHeldNotes) {
    ScaleModuleKernel scale;
    MIDITestLane lane{scale};
    setScale(scale, cMajor);
    setValue(scale, P::mode, static_cast<int>(Mode::nearestDown));
    lane.play("90 3D 64, 90 40 64, 90 42 64");
    // Nearest down sent 60, 64 and 65 (0x41) for 61, 64 and 66; CC 123 on channel 16 ends them all
    // ahead of itself.
    EXPECT_EQ(lane.play("BF 7B 00"), "80 3C 40, 80 40 40, 80 41 40, BF 7B 00");
    lane.play("92 3D 64");
    // All-sound-off on the first channel also ends the note held on channel 3.
    EXPECT_EQ(lane.play("B0 78 00"), "82 3C 40, B0 78 00");
    lane.play("90 3D 64");
    setValue(scale, P::on, 0);
    // On bypass the incoming note passes unmoved and is followed by the note-off for the note
    // still held.
    EXPECT_EQ(lane.play("90 3D 64"), "90 3D 64, 80 3C 40");
    EXPECT_EQ(lane.play("80 3D 00"), "80 3D 00");
}

TEST(ScaleTest, OtherMessagesPassUnmoved) {
    ScaleModuleKernel scale;
    MIDITestLane lane{scale};
    setScale(scale, cMajor);
    setValue(scale, P::mode, static_cast<int>(Mode::nearestUp));
    // Only note-ons and releases are moved: aftertouch on note 61, a data byte standing as status,
    // and pitch bend all pass unchanged.
    EXPECT_EQ(lane.play("A0 3D 30, 00 3D 40, E0 00 40"), "A0 3D 30, 00 3D 40, E0 00 40");
}

} // namespace
} // namespace vemo
