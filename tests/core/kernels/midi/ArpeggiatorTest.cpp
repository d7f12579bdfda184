/*
 * Runs the arpeggiator kernel one sample at a time through BeatGridHarness, with a grid of 24000
 * samples per beat, and checks the notes it sends and the samples and beats they come out at.
 * Fixture builds a kernel, hands it to the harness and picks a mode. Each test then feeds keys
 * with step or sendAt, advances time with runUntil, and reads the recorded note-ons, note-offs and
 * the NoteLedger count of what still sounds. The tests cover pattern order, grid timing and gate
 * length, retrig, chord mode, octave range, key changes mid-note, bypass and host jumps.
 */
#include "core/kernels/midi/ArpeggiatorModuleKernel.h"
#include "tests/core/kernels/midi/BeatGridHarness.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

using test::BeatGridHarness;
using test::epsilonBeats;
using test::LaneRunner;
using test::noteOff;
using test::noteOn;
using test::notesOf;
using test::phaseOf;
using P = ArpeggiatorModuleParameter;
using Mode = ArpeggiatorModuleParameterModeItem;

// MIDI note numbers of a C major triad starting at middle C.
constexpr uint8_t C = 60, E = 64, G = 67;

// Converts the parameter enum to the index LaneRunner::set takes, with the value given in UI
// units.
void set(ArpeggiatorModuleKernel& k, P p, double uiValue) {
    LaneRunner::set(k, static_cast<std::size_t>(p), uiValue);
}

struct Fixture {
    // kernel is declared before h, so it is already built when h takes it. The mode is set only
    // after the harness constructor has run its insertion flush and reset.
    explicit Fixture(Mode mode = Mode::up) : h(kernel) {
        set(kernel, P::mode, static_cast<double>(mode));
    }
    ArpeggiatorModuleKernel kernel;
    BeatGridHarness h;
};

// expected lists the note-ons, one per beat, that the mode should send over expected.size() beats.
struct OrderCase {
    Mode mode;
    const char* name;
    std::vector<int> expected;
};

TEST(ArpeggiatorTest, PlaysTheHeldChordInEachModesOrder) {
    // With three keys, Up-Down does not repeat its turning notes, so it cycles every 4 steps (C E
    // G E). Up & Down repeats them, so it cycles every 6 steps (C E G G E C).
    const OrderCase cases[] = {
        {Mode::up, "Up", {C, E, G, C, E, G}},
        {Mode::down, "Down", {G, E, C, G, E, C}},
        {Mode::upDown, "Up-Down", {C, E, G, E, C, E, G}},
        {Mode::downUp, "Down-Up", {G, E, C, E, G, E, C}},
        {Mode::upAndDown, "Up & Down", {C, E, G, G, E, C, C, E, G, G}},
        {Mode::downAndUp, "Down & Up", {G, E, C, C, E, G, G, E, C, C}},
    };
    for (const OrderCase& c : cases) {
        Fixture f(c.mode);
        f.h.step({noteOn(C), noteOn(E), noteOn(G)});
        // Stops just before beat n, so there are exactly n note-ons at beats 0 … n-1. The last
        // gate ends near n-0.1, before n-0.05, so every note-off has also arrived.
        f.h.runUntil(static_cast<double>(c.expected.size()) - 0.05);
        EXPECT_EQ(notesOf(f.h.noteOns()), c.expected) << c.name;
        // One note at a time: every note ends before the next starts.
        EXPECT_EQ(f.h.noteOffs().size(), c.expected.size()) << c.name;
    }
}

TEST(ArpeggiatorTest, NotesStartOnTheBeatAndEndAfterTheGate) {
    Fixture f;
    f.h.step({noteOn(C), noteOn(E), noteOn(G)});
    f.h.runUntil(6.0);
    const auto ons = f.h.noteOns();
    const auto offs = f.h.noteOffs();
    ASSERT_EQ(ons.size(), 6u);
    ASSERT_EQ(offs.size(), 6u);
    // epsilonBeats is 1/3840, about 0.00026, so the gate window closes at about 0.89974 of the
    // beat, as the next line pins down.
    const double gateEnd = 0.9 - epsilonBeats; // Sync 1/4 at Offset 1: one beat a step
    EXPECT_NEAR(gateEnd, 0.8997396, 1e-7);
    for (std::size_t i = 0; i < ons.size(); ++i) {
        // The first sample of each beat whose phase is within the window.
        const std::size_t on = ons[i].sample;
        EXPECT_LE(phaseOf(f.h.beats[on], 1.0), epsilonBeats) << i;
        if (on > 0) {
            // The sample before a note-on must still be outside the window, so the note-on is the
            // earliest sample that qualifies, not a later one.
            EXPECT_GT(phaseOf(f.h.beats[on - 1], 1.0), epsilonBeats) << i;
        }
        // At 24000 samples a beat, the note-on may land at most one sample away from the integer
        // beat i.
        EXPECT_NEAR(ons[i].beat, static_cast<double>(i), 1.0 / 24000.0) << i;
        // The first sample past the gate.
        const std::size_t off = offs[i].sample;
        // Each note-off repeats the key of its note-on, with release velocity 64.
        EXPECT_EQ(offs[i].message, (MIDIMessage{0x80, ons[i].message.data1, 64})) << i;
        EXPECT_GT(phaseOf(f.h.beats[off], 1.0), gateEnd - 1e-9) << i;
        EXPECT_LE(phaseOf(f.h.beats[off - 1], 1.0), gateEnd + 1e-9) << i;
        // The note-off stays inside the same beat as its note-on, so no gate spills into the next
        // step.
        EXPECT_EQ(static_cast<int>(std::floor(offs[i].beat)), static_cast<int>(i)) << i;
    }
}

TEST(ArpeggiatorTest, SyncAndOffsetSetTheStepLength) {
    Fixture f;
    set(f.kernel, P::sync, 3.0);   // 1/8: half a beat
    set(f.kernel, P::offset, 1.0); // normalised top: Offset 2 halves it again
    f.h.step({noteOn(C)});
    f.h.runUntil(2.0 - 1e-9);
    // 1/8 gives 0.5 beat, and Offset 2 halves that to 0.25.
    EXPECT_DOUBLE_EQ(f.kernel.stepLength, 0.25);
    // Steps at 0, 0.25, … 1.75 give 8 note-ons before beat 2.
    EXPECT_EQ(f.h.noteOns().size(), 8u);
}

TEST(ArpeggiatorTest, WithoutRetrigTheFirstNoteWaitsForTheGrid) {
    Fixture f;
    // Keys arrive at beat 0.3, after the beat-0 grid point, so the first note waits for beat 1 and
    // the second lands on beat 2.
    f.h.sendAt(0.3, {noteOn(C), noteOn(E)});
    f.h.runUntil(2.5);
    const auto ons = f.h.noteOns();
    ASSERT_EQ(ons.size(), 2u);
    EXPECT_NEAR(ons[0].beat, 1.0, 1.0 / 24000.0);
    EXPECT_NEAR(ons[1].beat, 2.0, 1.0 / 24000.0);
}

TEST(ArpeggiatorTest, RetrigAnchorsTheGridAtTheFirstKeyOfAChord) {
    Fixture f;
    set(f.kernel, P::retrig, 1.0);
    f.h.sendAt(0.3, {noteOn(C)});
    // The beat of the sample in which C arrived, which sendAt ran last.
    const double anchor = f.h.beats.back();
    f.h.sendAt(0.6, {noteOn(E)}); // joins the running pattern, moves no anchor
    f.h.runUntil(2.5);
    const auto ons = f.h.noteOns();
    ASSERT_EQ(ons.size(), 3u);
    EXPECT_EQ(ons[0].beat, anchor); // in the key's own sample
    EXPECT_NEAR(ons[1].beat, anchor + 1.0, 1.0 / 24000.0);
    EXPECT_NEAR(ons[2].beat, anchor + 2.0, 1.0 / 24000.0);
    // E joined between C's steps, so the pattern plays in pitch order: C, E, then C again.
    EXPECT_EQ(notesOf(ons), (std::vector<int>{C, E, C}));

    // After every key is up, the next chord anchors anew.
    f.h.step({noteOff(C), noteOff(E)});
    f.h.sendAt(3.7, {noteOn(G)});
    // With every key released, G at 3.7 starts the pattern in its own sample rather than on a grid
    // point.
    EXPECT_EQ(f.h.noteOns().back().beat, f.h.beats.back());
}

TEST(ArpeggiatorTest, ChordModeSendsEveryHeldNoteAnOctaveHigherEachStep) {
    Fixture f(Mode::chord);
    set(f.kernel, P::octaveRange, 1.0); // two octaves
    f.h.step({noteOn(C), noteOn(E), noteOn(G)});
    f.h.runUntil(2.5);
    // Steps 0 and 1 send the triad in the first and second octave, and step 2 wraps back. The
    // third chord's gate ends near 2.9, after 2.5, so only six note-offs are expected.
    EXPECT_EQ(notesOf(f.h.noteOns()), (std::vector<int>{C, E, G, C + 12, E + 12, G + 12, C, E, G}));
    const auto offs = f.h.noteOffs();
    ASSERT_EQ(offs.size(), 6u);
    EXPECT_EQ(notesOf(offs), (std::vector<int>{C, E, G, C + 12, E + 12, G + 12}));
    // All notes of a chord end in the same sample.
    EXPECT_EQ(offs[0].sample, offs[2].sample);
}

TEST(ArpeggiatorTest, OctavesPastTheNoteRangeAreSilentButKeepTheirTime) {
    Fixture f;
    set(f.kernel, P::octaveRange, 3.0); // four octaves
    f.h.step({noteOn(100)});
    f.h.runUntil(4.5);
    const auto ons = f.h.noteOns();
    ASSERT_EQ(ons.size(), 4u);
    // Note 100 climbs by 12: 112, 124, then 136. The value 136 is above 127, so beat 3 sends
    // nothing, and the pattern returns to 100 at beat 4. The note at beat 4 has not ended by 4.5,
    // so there are only three note-offs.
    EXPECT_EQ(notesOf(ons), (std::vector<int>{100, 112, 124, 100}));
    EXPECT_NEAR(ons[3].beat, 4.0, 1.0 / 24000.0); // beat 3 (note 136) stays silent
    EXPECT_EQ(notesOf(f.h.noteOffs()), (std::vector<int>{100, 112, 124}));
}

TEST(ArpeggiatorTest, AKeyPressedWhileANoteSoundsJoinsInPitchOrder) {
    Fixture f;
    f.h.step({noteOn(C)});
    // E arrives mid-note and takes its pitch-order place after C.
    f.h.sendAt(0.5, {noteOn(E)});
    f.h.runUntil(2.5);
    EXPECT_EQ(notesOf(f.h.noteOns()), (std::vector<int>{C, E, C}));
}

TEST(ArpeggiatorTest, ReleasingTheSoundingKeyEndsItAtOnce) {
    Fixture f;
    f.h.step({noteOn(C), noteOn(E)});
    f.h.sendAt(0.4, {MIDIMessage{0x80, C, 33}});
    // The release goes out in the same sample with the key's own velocity 33, not the gate's 64.
    EXPECT_EQ(f.h.sent.back().message, (MIDIMessage{0x80, C, 33}));
    f.h.runUntil(1.5);
    // The gate end sends nothing more; the pattern moves on to E.
    EXPECT_EQ(f.h.noteOffs().size(), 1u);
    EXPECT_EQ(notesOf(f.h.noteOns()), (std::vector<int>{C, E}));
    // Releasing the last key: the next chord starts from the beginning again.
    f.h.step({noteOff(E)});
    f.h.sendAt(2.5, {noteOn(G), noteOn(C)});
    f.h.runUntil(3.5);
    EXPECT_EQ(f.h.noteOns().back().message.data1, C);
    // Releasing E ended it at once, so only the new C is sounding.
    EXPECT_EQ(f.h.ledger.sounding(), 1);
}

TEST(ArpeggiatorTest, SameNoteOnTwoChannelsIsHeldTwice) {
    Fixture f;
    f.h.step({noteOn(C, 100, 0), noteOn(C, 90, 1)});
    f.h.runUntil(1.5);
    const auto ons = f.h.noteOns();
    ASSERT_EQ(ons.size(), 2u);
    // Channels 0 and 1 sum to 1, so each channel's copy of C was played once.
    EXPECT_EQ(ons[0].message.channel() + ons[1].message.channel(), 1);
    f.h.step({noteOff(C, 0, 1)});
    f.h.step({noteOff(C, 0, 0)});
    f.h.runUntil(3.5);
    EXPECT_EQ(f.h.ledger.sounding(), 0);
    // No third note-on came, because both copies were released.
    EXPECT_EQ(f.h.noteOns().size(), 2u);
}

TEST(ArpeggiatorTest, AllNotesOffReleasesTheSoundingNoteFirst) {
    Fixture f;
    f.h.step({noteOn(C), noteOn(E)});
    // 0xB0 123 is the MIDI All Notes Off controller, and 0xC0 is a program change.
    f.h.sendAt(0.2, {MIDIMessage{0xB0, 123, 0}, MIDIMessage{0xC0, 5, 0}});
    const auto& out = f.h.runner.midiOut;
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0], (MIDIMessage{0x80, C, 64}));
    EXPECT_EQ(out[1], (MIDIMessage{0xB0, 123, 0}));
    EXPECT_EQ(out[2], (MIDIMessage{0xC0, 5, 0})); // other messages pass
    f.h.runUntil(3.0);
    // Only the note from beat 0 was ever sent, because All Notes Off emptied the held keys.
    EXPECT_EQ(f.h.noteOns().size(), 1u); // the held list is empty
}

TEST(ArpeggiatorTest, TurningOffReleasesTheNoteAndLetsEverythingPass) {
    Fixture f;
    f.h.step({noteOn(C)});
    f.h.runUntil(0.5);
    set(f.kernel, P::on, 0.0);
    f.h.step({noteOn(E)});
    const auto& out = f.h.runner.midiOut;
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], noteOn(E));
    // With the module off, the incoming key passes first, and the note-off for the still-sounding
    // C follows in the same sample.
    EXPECT_EQ(out[1], (MIDIMessage{0x80, C, 64}));
    f.h.step({noteOff(C, 20)});
    // While off, key releases pass unchanged with their own velocity.
    EXPECT_EQ(f.h.runner.midiOut.back(), noteOff(C, 20));
}

TEST(ArpeggiatorTest, HostJumpsRecomputeThePhase) {
    Fixture f;
    f.h.step({noteOn(C), noteOn(E), noteOn(G)});
    // Steps play C, E, G at beats 0, 1, 2, so at 2.3 G is inside its 0.9 gate.
    f.h.runUntil(2.3);      // G sounds, gate open
    f.h.runner.beat = 5.95; // forward past the gate: it ends at once
    f.h.step();
    // The phase at 5.95 is past the gate end, so G's note-off goes out at once and alone.
    EXPECT_EQ(f.h.runner.midiOut, (MIDIMessageVector{{0x80, G, 64}}));
    f.h.runUntil(6.5);
    // The pattern goes on after G to C at the next grid point, beat 6.
    EXPECT_EQ(f.h.noteOns().back().message.data1, C);
    EXPECT_NEAR(f.h.noteOns().back().beat, 6.0, 1.0 / 24000.0);

    f.h.runner.beat = 0.2; // back into the gate of another step: it keeps running
    f.h.step();
    // Phase 0.2 is inside a gate, so the sounding C is kept and nothing is sent.
    EXPECT_TRUE(f.h.runner.midiOut.empty());
    f.h.runUntil(0.95);
    EXPECT_EQ(f.h.noteOffs().back().message.data1, C);
    EXPECT_NEAR(f.h.noteOffs().back().beat, 0.9, 1e-3);
    f.h.runUntil(1.5);
    EXPECT_EQ(f.h.noteOns().back().message.data1, E);
}

TEST(ArpeggiatorTest, LeavingChordModeReleasesTheWholeChord) {
    Fixture f(Mode::chord);
    f.h.step({noteOn(C), noteOn(E), noteOn(G)});
    f.h.runUntil(0.3);
    set(f.kernel, P::mode, static_cast<double>(Mode::up));
    // This step is where the change away from chord mode takes effect.
    f.h.step();
    set(f.kernel, P::mode, static_cast<double>(Mode::down));
    f.h.step({noteOff(E)}); // released at once although it is not the current note
    // The step sends only E's own note-off, with nothing else alongside it.
    EXPECT_EQ(f.h.runner.midiOut, (MIDIMessageVector{noteOff(E)}));
    f.h.runUntil(0.95);
    EXPECT_EQ(f.h.ledger.sounding(), 0);
}

TEST(ArpeggiatorTest, AFlushDuringAModeChangeLeavesNoChordNoteBehind) {
    Fixture f(Mode::chord);
    f.h.step({noteOn(C), noteOn(E), noteOn(G)});
    f.h.runUntil(0.3);
    set(f.kernel, P::mode, static_cast<double>(Mode::up));
    // 0xB0 120 is the MIDI All Sound Off controller.
    f.h.step({MIDIMessage{0xB0, 120, 0}});
    // All Sound Off silences the channel anyway; the note-offs before it must cover the chord.
    EXPECT_EQ(f.h.runner.midiOut.size(), 4u);
}

} // namespace
} // namespace vemo
