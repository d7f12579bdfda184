/*
 * Tests two kernels. The velocity kernel applies an offset to each note-on velocity, keeps the
 * result within min..max, and adds a random amount from 0 to randAdd. The note-chance kernel
 * passes each note-on with the given chance and swallows the release of each note it drops. It
 * logs every note-on into a 64-bit history that is read through its metadata.
 * setRandomSeedCounterForTesting fixes the seeding so that draws can be repeated.
 */
#include "core/engine/RandomState.h"
#include "core/kernels/midi/NoteChanceModuleKernel.h"
#include "core/kernels/midi/VelocityModuleKernel.h"
#include "tests/core/kernels/midi/MIDITestLane.h"

#include <gtest/gtest.h>

#include <string>

namespace vemo {
namespace {

using test::MIDITestLane;
using test::setValue;

TEST(VelocityTest, OffsetAndRangeShapeNoteOnVelocities) {
    using P = VelocityModuleParameter;
    struct Case {
        double offset, min, max;
        const char* in;
        const char* out;
    } cases[] = {
        {0, 1, 127, "90 3C 64, 91 3D 01", "90 3C 64, 91 3D 01"},
        {-127, 1, 127, "90 3C 64", "90 3C 01"},
        {50, 1, 127, "90 3C 64", "90 3C 7F"},
        {0, 80, 60, "90 3C 64, 90 3D 10", "90 3C 3C, 90 3D 3C"}, // min above max: max wins
        {-10, 40, 127, "90 3C 28", "90 3C 28"},
        // Releases and other messages keep their bytes.
        {-127, 100, 127, "80 3C 30, 90 3C 00, B0 07 64", "80 3C 30, 90 3C 00, B0 07 64"},
    };
    for (const Case& c : cases) {
        VelocityModuleKernel velocity;
        MIDITestLane lane{velocity};
        setValue(velocity, P::offset, c.offset);
        setValue(velocity, P::min, c.min);
        setValue(velocity, P::max, c.max);
        EXPECT_EQ(lane.play(c.in), c.out)
            << "offset " << c.offset << " min " << c.min << " max " << c.max;
    }
}

TEST(VelocityTest, RandomAddStaysWithinItsRangeAndDrawsOncePerNoteOn) {
    using P = VelocityModuleParameter;
    setRandomSeedCounterForTesting(1234);
    VelocityModuleKernel velocity;
    MIDITestLane lane{velocity};
    setValue(velocity, P::randAdd, 3);
    // seen counts the note-ons by amount added, 0 to 3.
    int seen[4] = {};
    for (int i = 0; i < 400; ++i) {
        const MIDIMessageVector out = test::midi(lane.play("90 3C 10"));
        ASSERT_EQ(out.size(), 1u);
        const int add = out[0].data2 - 0x10;
        ASSERT_GE(add, 0);
        ASSERT_LE(add, 3);
        ++seen[add];
    }
    // About 100 of the 400 are expected for each amount, so more than 50 of each shows that every
    // amount occurs.
    for (int add = 0; add < 4; ++add) EXPECT_GT(seen[add], 50) << "add " << add;

    // Same seed, defaults: velocities unchanged, and releases draw nothing, so the sequence of
    // a second kernel lines up with the first's.
    setRandomSeedCounterForTesting(77);
    VelocityModuleKernel a;
    setRandomSeedCounterForTesting(77);
    VelocityModuleKernel b;
    MIDITestLane laneA{a};
    MIDITestLane laneB{b};
    EXPECT_EQ(laneA.play("90 3C 10, 80 3C 00"), "90 3C 10, 80 3C 00");
    // B gets only the note-on; A also got the release, so the checks below stay equal only if a
    // release draws nothing.
    laneB.play("90 3C 10");
    setValue(a, P::randAdd, 127);
    setValue(b, P::randAdd, 127);
    // A note-on at velocity 0 is a release, so it draws nothing.
    EXPECT_EQ(laneA.play("90 3C 00"), laneB.play("90 3C 00"));
    EXPECT_EQ(laneA.play("90 3C 01"), laneB.play("90 3C 01"));
}

class NoteChanceTest : public ::testing::Test {
protected:
    NoteChanceTest() { setRandomSeedCounterForTesting(99); }

    uint64_t history() {
        // Reads metadata record 0; history packs 9-bit entries, newest in the lowest bits.
        return static_cast<const NoteChanceModuleData*>(chance.pullMetadata(0))->history;
    }

    NoteChanceModuleKernel chance;
    MIDITestLane lane{chance};
};

TEST_F(NoteChanceTest, ChanceZeroDropsNoteOnsWithTheirOwnNoteOffs) {
    setValue(chance, NoteChanceModuleParameter::chance, 0);
    EXPECT_EQ(history(), 0u);
    EXPECT_EQ(lane.play("90 3C 64, B0 01 02"), "B0 01 02");
    // A dropped note is logged as 0x100 | note.
    EXPECT_EQ(history(), 0x100u | 0x3C);
    // The release is on channel 2, so it does not match the note dropped on the first channel.
    EXPECT_EQ(lane.play("81 3C 00"), "81 3C 00"); // other channel: not the dropped note
    EXPECT_EQ(lane.play("80 3C 00"), "");
    EXPECT_EQ(lane.play("80 3C 00"), "80 3C 00");
    // Two drops of one note need two releases.
    lane.play("90 3C 64");
    lane.play("90 3C 64");
    // The zero-velocity note-on and the first note-off end the two dropped notes, so only the
    // third note-off passes.
    EXPECT_EQ(lane.play("90 3C 00, 80 3C 40, 80 3C 40"), "80 3C 40");
    const uint64_t before = history();
    lane.play("80 3C 00, B0 01 00");
    EXPECT_EQ(history(), before); // only note-ons add entries
}

TEST_F(NoteChanceTest, ChanceOneLetsEverythingPassAndStillLogsEachNote) {
    setValue(chance, NoteChanceModuleParameter::chance, 1);
    EXPECT_EQ(lane.play("90 3C 64, 80 3C 00, 90 40 10"), "90 3C 64, 80 3C 00, 90 40 10");
    // Passed notes are logged as 0x80 | note; the older 0x3C entry is shifted up 9 bits and the
    // note-off adds no entry.
    EXPECT_EQ(history(), ((0x80u | 0x3C) << 9) | 0x80u | 0x40);
}

TEST_F(NoteChanceTest, HistoryKeepsSevenWholeEntriesAndTheTopBitOfTheEighth) {
    setValue(chance, NoteChanceModuleParameter::chance, 1);
    for (uint8_t note = 1; note <= 8; ++note) lane.play(MIDIMessageVector{{0x90, note, 64}});
    const uint64_t h = history();
    // The entry 9 * k bits up belongs to the note played k presses ago, so note 8 is entry 0.
    for (int entry = 0; entry < 7; ++entry) {
        const uint64_t e = (h >> (9 * entry)) & 0x1FF;
        EXPECT_EQ(e, 0x80u | static_cast<uint64_t>(8 - entry)) << "entry " << entry;
    }
    EXPECT_EQ(h >> 63, 1u); // bit 0 of the first entry (note 1)
}

TEST_F(NoteChanceTest, BlockedNotesOutliveABypassAndAResetForgetsThem) {
    setValue(chance, NoteChanceModuleParameter::chance, 0);
    lane.play("90 3C 64");
    setValue(chance, NoteChanceModuleParameter::on, 0);
    // While off, every message passes unchanged.
    EXPECT_EQ(lane.play("90 3E 64, 80 3C 00"), "90 3E 64, 80 3C 00");
    setValue(chance, NoteChanceModuleParameter::on, 1);
    // The record of the dropped note outlived the bypass, so its release is still swallowed.
    EXPECT_EQ(lane.play("80 3C 00"), "");
    lane.play("90 3C 64");
    chance.reset();
    // reset() clears the history and the records of dropped notes.
    EXPECT_EQ(history(), 0u);
    EXPECT_EQ(lane.play("80 3C 00"), "80 3C 00");
}

TEST_F(NoteChanceTest, HalfChanceDropsAboutHalf) {
    int passed = 0;
    for (int i = 0; i < 1000; ++i)
        if (!lane.play("90 3C 64").empty()) ++passed;
    // With the default chance, the pass count must fall between 430 and 570 of 1000.
    EXPECT_GT(passed, 430);
    EXPECT_LT(passed, 570);
}

} // namespace
} // namespace vemo
