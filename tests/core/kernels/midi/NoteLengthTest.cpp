/*
 * Tests the note-length kernel, which passes each note-on at once and later sends its note-off
 * itself, swallowing the key's own release. BeatGridHarness steps the kernel one sample at a time
 * on a beat grid and records each sent message with its sample index and beat. sendAt and runUntil
 * advance to a given beat, and the expected note-off times sit epsilonBeats before the nominal
 * end. The length is a sync division scaled by the offset factor or, with sync 0, a time in
 * seconds converted at the tempo in force when the note starts. Beat jumps back, all-notes-off,
 * all-sound-off and switching off flush every pending note-off.
 */
#include "core/kernels/midi/NoteLengthModuleKernel.h"
#include "tests/core/kernels/midi/BeatGridHarness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vemo {
namespace {

using test::BeatGridHarness;
using test::epsilonBeats;
using test::LaneRunner;
using test::noteOff;
using test::noteOn;
using P = NoteLengthModuleParameter;

// The length of one sample in beats, used as the unit of the timing tolerances below.
constexpr double sampleBeats = 1.0 / 24000.0;

void set(NoteLengthModuleKernel& k, P p, double uiValue) {
    LaneRunner::set(k, static_cast<std::size_t>(p), uiValue);
}
/// Normalised value of a logarithmic parameter.
double logNormalised(double value, double min, double max) {
    // Inverts a logarithmic mapping: on 0.5..2, an offset of 2 gives 1 and an offset of 1 gives
    // (ln 1 - ln 0.5) / (ln 2 - ln 0.5) = 0.5.
    return (std::log(value) - std::log(min)) / (std::log(max) - std::log(min));
}

struct Fixture {
    // kernel is declared before h, so it is constructed before the harness that takes it.
    Fixture() : h(kernel) {}
    NoteLengthModuleKernel kernel;
    BeatGridHarness h;
};

TEST(NoteLengthTest, ANoteEndsHalfABeatLaterWhateverTheKeyDoes) {
    // A key lifted at 10.1 comes before the half beat ends, and one lifted at 12.0 comes after it;
    // both must give one note-off near 10.5.
    for (const double keyUp : {10.1, 12.0}) {
        Fixture f;
        f.h.sendAt(10.0, {noteOn(60, 100, 3)});
        // The index of the sample on which the note-on arrived; b0 is that sample's beat, which
        // may lie just past 10.0.
        const std::size_t start = f.h.beats.size() - 1;
        const double b0 = f.h.beats[start];
        EXPECT_EQ(f.h.runner.midiOut, (MIDIMessageVector{noteOn(60, 100, 3)}));
        f.h.sendAt(keyUp, {noteOff(60, 0, 3)});
        f.h.runUntil(13.0);
        const auto offs = f.h.noteOffs();
        ASSERT_EQ(offs.size(), 1u) << keyUp; // the key's own release is consumed
        // The note-off keeps the note-on's channel (0x83) and goes out at velocity 64, not the
        // release's 0.
        EXPECT_EQ(offs[0].message, (MIDIMessage{0x83, 60, 64})) << keyUp;
        // The first sample past b0 + 0.5 - 1/3840.
        EXPECT_EQ(offs[0].sample, f.h.firstSample(start, [&](double b) {
            return b0 + 0.5 < b + epsilonBeats;
        })) << keyUp;
        EXPECT_NEAR(offs[0].beat, 10.5 - epsilonBeats, 2 * sampleBeats) << keyUp;
    }
}

// Each case gives the expected length in beats: a 1/4 division is 1 beat, so offset 2 gives 2 and
// offset 0.5 gives 0.5; 1/128 is 1/32 beat; 1/1 is 4 beats at any tempo; free 1 s is 2 beats at
// 120 BPM and 1 beat at 60 BPM.
TEST(NoteLengthTest, LengthFollowsSyncOffsetOrSeconds) {
    struct Case {
        int sync;
        double offset, seconds, tempo, beats;
    } cases[] = {
        {6, 2.0, 0.25, 120.0, 2.0},        // 1/4 at Offset 2
        {6, 0.5, 0.25, 120.0, 0.5},        // 1/4 at Offset 0.5
        {1, 1.0, 0.25, 120.0, 1.0 / 32.0}, // 1/128
        {8, 1.0, 0.25, 90.0, 4.0},         // 1/1, whatever the tempo
        {0, 1.0, 1.0, 120.0, 2.0},         // Free 1 s
        {0, 1.0, 1.0, 60.0, 1.0},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.h.runner.tempo = c.tempo;
        set(f.kernel, P::sync, c.sync);
        set(f.kernel, P::offset, logNormalised(c.offset, 0.5, 2.0));
        set(f.kernel, P::length, logNormalised(c.seconds, static_cast<double>(0.01f), 10.0));
        f.h.step({noteOn(60)});
        f.h.runUntil(c.beats + 0.1);
        ASSERT_EQ(f.h.noteOffs().size(), 1u) << "sync " << c.sync << " tempo " << c.tempo;
        // The tolerance is 1.5 samples when a sample lasts tempo / 2.88e6 beats; at 120 BPM that
        // is 1/24000, the same as sampleBeats.
        EXPECT_NEAR(f.h.noteOffs()[0].beat, c.beats - epsilonBeats, 1.5 * c.tempo / 2.88e6)
            << "sync " << c.sync << " offset " << c.offset << " tempo " << c.tempo;
    }
}

TEST(NoteLengthTest, ATempoChangeReachesOnlyLaterNotes) {
    Fixture f;
    set(f.kernel, P::sync, 0.0);
    set(f.kernel, P::length, logNormalised(1.0, static_cast<double>(0.01f), 10.0));
    f.h.step({noteOn(60)});
    f.h.runUntil(0.5);
    // The first note started at 120 BPM, so its 1 s is 2 beats and it ends at 2.0; the second
    // starts at 0.5 at 60 BPM, lasts 1 beat and ends first, at 1.5.
    f.h.runner.tempo = 60.0;
    f.h.step({noteOn(62)});
    f.h.runUntil(3.0);
    const auto offs = f.h.noteOffs();
    ASSERT_EQ(offs.size(), 2u);
    EXPECT_EQ(offs[0].message.data1, 62); // 1 beat at 60 BPM
    EXPECT_NEAR(offs[0].beat, 1.5 - epsilonBeats, 2 * sampleBeats);
    EXPECT_NEAR(offs[1].beat, 2.0 - epsilonBeats, 2 * sampleBeats);
}

TEST(NoteLengthTest, NoteOffModeStartsTheNoteAtTheRelease) {
    Fixture f;
    set(f.kernel, P::trigger, 1.0);
    f.h.step({noteOn(60, 77)});
    EXPECT_TRUE(f.h.runner.midiOut.empty());
    // A note-on with velocity 0 counts as the release; it sends the held note-on and is itself
    // sent half a beat later as the note's end.
    f.h.sendAt(1.0, {MIDIMessage{0x90, 60, 0}});
    EXPECT_EQ(f.h.runner.midiOut, (MIDIMessageVector{noteOn(60, 77)}));
    f.h.runUntil(2.0);
    ASSERT_EQ(f.h.sent.size(), 2u);
    EXPECT_EQ(f.h.sent[1].message, (MIDIMessage{0x90, 60, 0})); // the release as received
    EXPECT_NEAR(f.h.sent[1].beat, 1.5 - epsilonBeats, 2 * sampleBeats);
}

TEST(NoteLengthTest, TheSameNoteTwiceGetsTwoNoteOffs) {
    Fixture f;
    f.h.step({noteOn(60)});
    // A second press of the same key is not merged with the first: each gets its own note-off half
    // a beat after it, at 0.5 and 0.7.
    f.h.sendAt(0.2, {noteOn(60)});
    f.h.runUntil(1.0);
    const auto offs = f.h.noteOffs();
    ASSERT_EQ(offs.size(), 2u);
    EXPECT_NEAR(offs[0].beat, 0.5 - epsilonBeats, 2 * sampleBeats);
    EXPECT_NEAR(offs[1].beat, 0.7 - epsilonBeats, 2 * sampleBeats);
}

TEST(NoteLengthTest, FlushesSendEveryPendingNoteOffFirst) {
    struct Case {
        const char* name;
        bool jumpBack;
        MIDIMessageVector in;
        MIDIMessageVector expected;
    } cases[] = {
        {"jump back", true, {noteOn(64)}, {{0x80, 60, 64}, {0x80, 62, 64}, noteOn(64)}},
        {"all notes off",
         false,
         {{0xB0, 123, 0}, noteOn(64)},
         {{0x80, 60, 64}, {0x80, 62, 64}, {0xB0, 123, 0}, noteOn(64)}},
        {"all sound off",
         false,
         {{0xB5, 120, 0}},
         {{0x80, 60, 64}, {0x80, 62, 64}, {0xB5, 120, 0}}},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.h.sendAt(4.0, {noteOn(60), noteOn(62)});
        f.h.runUntil(4.2);
        // Moving the beat from 4.2 back to 1.0 makes the next step a jump backwards.
        if (c.jumpBack) f.h.runner.beat = 1.0;
        f.h.step(c.in);
        // The pending note-offs go out at velocity 64 ahead of the incoming messages; an
        // all-sound-off on channel 6 also ends notes on the first channel.
        EXPECT_EQ(f.h.runner.midiOut, c.expected) << c.name;
        // The keys were forgotten: their releases pass as received.
        f.h.step({noteOff(60, 5)});
        EXPECT_EQ(f.h.runner.midiOut, (MIDIMessageVector{noteOff(60, 5)})) << c.name;
    }
}

TEST(NoteLengthTest, TurningOffSendsPendingNoteOffsOnce) {
    Fixture f;
    f.h.step({noteOn(60)});
    f.h.runUntil(0.1);
    set(f.kernel, P::on, 0.0);
    f.h.step({noteOn(64)});
    // Switching off passes the incoming note-on first and then sends the pending note-off.
    EXPECT_EQ(f.h.runner.midiOut, (MIDIMessageVector{noteOn(64), {0x80, 60, 64}}));
    f.h.step();
    // The flushed note-off is not sent a second time when its time comes.
    EXPECT_TRUE(f.h.runner.midiOut.empty());
}

} // namespace
} // namespace vemo
