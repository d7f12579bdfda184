/*
 * Tests the chord kernel through MIDITestLane, which plays messages written as hex byte triples
 * and returns what the lane sent in the same form. Each enabled row adds a pitch and velocity
 * offset and sends one note per row, within the MIDI key range. A release later sends exactly the
 * notes its note-on produced, whatever the rows are by then. The tests also check clamping,
 * channels, message order, and how All Notes Off, bypass, reset and a lane flush end held chords.
 */
#include "core/kernels/midi/ChordModuleKernel.h"
#include "tests/core/kernels/midi/MIDITestLane.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

using test::MIDITestLane;
using test::setValue;
using P = ChordModuleParameter;

struct Row {
    bool on;
    double pitch;
    double velocity;
};

/// Rows 1 ... 8 switched and set as given; rows not listed off.
void setRows(ChordModuleKernel& chord, std::initializer_list<Row> rows) {
    // The parameters are laid out so that row r's On, Pitch and Velocity sit r places after row
    // 1's. Rows past the list are switched off, but their pitch and velocity are left as they
    // were.
    std::size_t r = 0;
    for (const Row& row : rows) {
        setValue(chord, static_cast<std::size_t>(P::note1On) + r, row.on ? 1 : 0);
        setValue(chord, static_cast<std::size_t>(P::note1Pitch) + r, row.pitch);
        setValue(chord, static_cast<std::size_t>(P::note1Velocity) + r, row.velocity);
        ++r;
    }
    for (; r < ChordModuleKernel::rowCount; ++r)
        setValue(chord, static_cast<std::size_t>(P::note1On) + r, 0);
}

class ChordTest : public ::testing::Test {
protected:
    ChordModuleKernel chord;
    MIDITestLane lane{chord};
};

TEST_F(ChordTest, MajorTriadOnAndOff) {
    setRows(chord, {{true, 0, 0}, {true, 4, 0}, {true, 7, 0}});
    // 0x3C, 0x40 and 0x43 are 60, 64 and 67, and velocity 0x64 is 100. Releases carry velocity
    // 0x40, which is 64.
    EXPECT_EQ(lane.play("90 3C 64"), "90 3C 64, 90 40 64, 90 43 64");
    EXPECT_EQ(lane.play("80 3C 00"), "80 3C 40, 80 40 40, 80 43 40");
}

TEST_F(ChordTest, DefaultsPassNoteOnsAndTurnReleasesIntoNoteOffs) {
    EXPECT_EQ(lane.play("93 3C 64"), "93 3C 64");
    // A note-on with velocity 0 counts as a release and becomes a real note-off on the same
    // channel.
    EXPECT_EQ(lane.play("93 3C 00"), "83 3C 40");
}

TEST_F(ChordTest, RowsMapPitchAndVelocity) {
    struct Case {
        Row row;
        const char* in;
        const char* out;
    } cases[] = {
        {{false, 0, 0}, "90 3C 64", ""},                            // no row on: the note vanishes
        {{true, 12, 0}, "90 78 64", ""},                            // 120 + 12 leaves the keys
        {{true, -24, 0}, "90 10 64", ""},                           // 16 - 24 leaves the keys
        {{true, -127, 0}, "90 3C 64", "90 24 64"},                  // the pitch range stops at -24
        {{true, 0, -127}, "90 3C 64", "90 3C 01"},                  // never velocity 0
        {{true, 0, 127}, "90 3C 64", "90 3C 7F"},                   // clamped to 127
        {{true, -5, 10}, "91 3C 64", "91 37 6E"},                   // channel kept
        {{true, 0, 0}, "A0 3C 20, E0 00 40", "A0 3C 20, E0 00 40"}, // others pass
    };
    for (const Case& c : cases) {
        // Each case gets a fresh kernel and lane, so no held chord carries over.
        ChordModuleKernel k;
        MIDITestLane l{k};
        setRows(k, {c.row});
        EXPECT_EQ(l.play(c.in), c.out)
            << "pitch " << c.row.pitch << " velocity " << c.row.velocity << " in " << c.in;
    }
}

TEST_F(ChordTest, ReleaseSendsWhatTheNoteOnSentWhateverTheRowsDidSince) {
    setRows(chord, {{true, 0, 0}, {true, 12, 0}});
    EXPECT_EQ(lane.play("90 3C 64"), "90 3C 64, 90 48 64");
    setRows(chord, {{false, 0, 0}, {true, 7, 0}, {true, 3, 0}});
    // The rows changed after the note-on, but the release still ends 60 and 72 (0x48), the notes
    // the note-on sent.
    EXPECT_EQ(lane.play("80 3C 00"), "80 3C 40, 80 48 40");
    // A row out of the key range sent nothing, so its release sends nothing either.
    setRows(chord, {{true, 0, 0}, {true, 12, 0}});
    // 0x78 is 120, and 120 + 12 is past 127, so only the first row sounds.
    EXPECT_EQ(lane.play("90 78 64"), "90 78 64");
    EXPECT_EQ(lane.play("80 78 00"), "80 78 40");
}

TEST_F(ChordTest, SameNoteOnTwoChannelsReleasesTheOldestChordFirst) {
    setRows(chord, {{true, 0, 0}, {true, 4, 0}});
    lane.play("90 3C 64");
    lane.play("91 3C 64");
    // Releasing on channel 1 ends the channel-0 chord first, because the oldest chord held for
    // that key goes first whatever channel the release is on.
    EXPECT_EQ(lane.play("81 3C 00"), "80 3C 40, 80 40 40");
    EXPECT_EQ(lane.play("80 3C 00"), "81 3C 40, 81 40 40");
    EXPECT_EQ(lane.play("80 3C 00"), "80 3C 00"); // nothing held: passes
}

TEST_F(ChordTest, TwoRowsOnOneNoteSendTwoNotesAndTwoReleases) {
    setRows(chord, {{true, 0, 0}, {true, 0, 0}});
    EXPECT_EQ(lane.play("90 3C 64"), "90 3C 64, 90 3C 64");
    // Each duplicate row gets its own note-off.
    EXPECT_EQ(lane.play("90 3C 00"), "80 3C 40, 80 3C 40");
}

TEST_F(ChordTest, OutputKeepsTheInputOrder) {
    setRows(chord, {{true, 0, 0}, {true, 7, 0}});
    lane.play("90 30 64");
    // Note 0x30 was held with rows 0 and 7, so its release ends 0x30 and 0x37. Every message keeps
    // its place in the input order.
    EXPECT_EQ(lane.play("B0 01 10, 90 3C 50, 80 30 00, F8 00 00"),
              "B0 01 10, 90 3C 50, 90 43 50, 80 30 40, 80 37 40, F8 00 00");
}

TEST_F(ChordTest, AllNotesOffSwitchingOffAndResetEndEveryChord) {
    setRows(chord, {{true, 0, 0}, {true, 4, 0}});
    lane.play("90 3C 64, 91 40 64");
    // All Notes Off on channel 2 (controller 0x7B) still ends the held chords on every channel
    // before it passes itself.
    EXPECT_EQ(lane.play("B2 7B 00"), "80 3C 40, 80 40 40, 81 40 40, 81 44 40, B2 7B 00");
    EXPECT_EQ(lane.play("80 3C 00"), "80 3C 00");

    lane.play("90 3C 64");
    setValue(chord, P::on, 0);
    // When switched off, the new note passes first and the held chord's note-offs follow.
    EXPECT_EQ(lane.play("90 50 64"), "90 50 64, 80 3C 40, 80 40 40");
    EXPECT_EQ(lane.play(), "");
    setValue(chord, P::on, 1);
    EXPECT_EQ(lane.play("80 3C 00"), "80 3C 00"); // played before the bypass: passes

    lane.play("90 3C 64");
    chord.reset();
    // After reset nothing is held, so the release passes unchanged.
    EXPECT_EQ(lane.play("80 3C 00"), "80 3C 00");
}

TEST_F(ChordTest, LaneFlushEndsHeldChordsAtTheFirstAllNotesOff) {
    setRows(chord, {{true, 0, 0}, {true, 4, 0}});
    lane.play("95 3C 64");
    lane.runner.lane.noteFlush = true;
    const std::string out = lane.play("90 40 64");
    // The held channel-5 chord ends first, then All Notes Off goes out per channel from channel 0.
    // The first 38 characters cover only the first two of these channels.
    EXPECT_EQ(out.substr(0, 38), "85 3C 40, 85 40 40, B0 7B 00, B1 7B 00");
}

} // namespace
} // namespace vemo
