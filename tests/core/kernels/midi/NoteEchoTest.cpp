/*
 * Tests the echo kernel on a beat grid: BeatGridHarness steps the lane sample by sample, records
 * each message sent together with its beat, and tracks which notes are sounding. Each echo repeats
 * a played note after a delay and lasts as long as the key was held, and the echoes can shift
 * pitch and velocity each time. The kernel keeps one record per echoing note, up to 32, and frees
 * each record once its echoes end. Parameters are set here as normalised values through
 * LaneRunner::set. The checks compare beats within a two-sample tolerance, along with note
 * numbers, velocities and recordCount.
 */
#include "core/kernels/midi/NoteEchoModuleKernel.h"
#include "tests/core/kernels/midi/BeatGridHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace vemo {
namespace {

using test::BeatGridHarness;
using test::LaneRunner;
using test::noteOff;
using test::noteOn;
using test::notesOf;
using test::SentMessage;
using P = NoteEchoModuleParameter;

// One sample expressed in beats, the grid these beat checks assume.
constexpr double sampleBeats = 1.0 / 24000.0;
/// An event due at a beat comes out in the first sample at or past it; times counted from a key
/// sent in the first sample past a beat may come one sample later still.
constexpr double tolerance = 2 * sampleBeats;

// Writes the normalised 0-1 value directly, unlike MIDITestLane's setValue, which takes a
// parameter's own units.
void set(NoteEchoModuleKernel& k, P p, double uiValue) {
    LaneRunner::set(k, static_cast<std::size_t>(p), uiValue);
}
// Repeat counts map linearly onto 0-1 with 32 at full scale: 3 repeats is 3/32.
void setRepeats(NoteEchoModuleKernel& k, int repeats) {
    set(k, P::repeats, repeats / 32.0);
}

// kernel is declared before h, so it is built before the harness that takes a reference to it.
struct Fixture {
    Fixture() : h(kernel) {}
    NoteEchoModuleKernel kernel;
    BeatGridHarness h;
};

std::vector<double> beatsOf(const std::vector<SentMessage>& messages) {
    std::vector<double> beats;
    for (const SentMessage& s : messages) beats.push_back(s.beat);
    return beats;
}

// The counts must match exactly; each beat may be off by up to two samples.
void expectBeatsNear(const std::vector<double>& actual, const std::vector<double>& expected,
                     const char* what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " " << i;
}

TEST(NoteEchoTest, DefaultsEchoEveryNoteThreeTimesAnEighthApart) {
    Fixture f;
    f.h.step({noteOn(60, 100)});
    // The played note passes in the same sample.
    EXPECT_EQ(f.h.runner.midiOut, (MIDIMessageVector{noteOn(60, 100)}));
    f.h.sendAt(1.0, {noteOff(60, 20)});
    EXPECT_EQ(f.h.runner.midiOut.front(), (MIDIMessage{0x80, 60, 64})); // velocity replaced
    f.h.runUntil(3.0);
    const auto ons = f.h.noteOns();
    const auto offs = f.h.noteOffs();
    // Three echoes half a beat apart follow the played note. Each lasts one beat, as long as the
    // key was held, so the offs land from 1.0 to 2.5.
    expectBeatsNear(beatsOf(ons), {0.0, 0.5, 1.0, 1.5}, "note-ons");
    expectBeatsNear(beatsOf(offs), {1.0, 1.5, 2.0, 2.5}, "note-offs");
    EXPECT_EQ(notesOf(ons), (std::vector<int>{60, 60, 60, 60}));
    for (const SentMessage& s : offs) EXPECT_EQ(s.message.data2, 64);
    // Every record is freed once the last echo has ended.
    EXPECT_EQ(f.kernel.recordCount(), 0u);
}

TEST(NoteEchoTest, WithoutThruOnlyTheEchoesSound) {
    Fixture f;
    set(f.kernel, P::thru, 0.0);
    f.h.step({noteOn(60)});
    f.h.sendAt(0.25, {noteOff(60)});
    f.h.runUntil(2.0);
    // With thru off, only the echoes at 0.5, 1.0 and 1.5 sound, each 0.25 beats long like the key.
    expectBeatsNear(beatsOf(f.h.noteOns()), {0.5, 1.0, 1.5}, "note-ons");
    expectBeatsNear(beatsOf(f.h.noteOffs()), {0.75, 1.25, 1.75}, "note-offs");
}

TEST(NoteEchoTest, NoRepeatsPassesOrSwallowsTheNotes) {
    for (const bool thru : {true, false}) {
        Fixture f;
        setRepeats(f.kernel, 0);
        set(f.kernel, P::thru, thru ? 1.0 : 0.0);
        f.h.step({MIDIMessage{0x93, 60, 100}});
        f.h.step({MIDIMessage{0x93, 60, 0}});
        f.h.runUntil(2.0);
        // With thru, the played note and its release pass on channel 3, the release velocity
        // replaced by 64; without thru nothing passes. Neither case keeps a record.
        if (thru) {
            ASSERT_EQ(f.h.sent.size(), 2u);
            EXPECT_EQ(f.h.sent[0].message, (MIDIMessage{0x93, 60, 100}));
            EXPECT_EQ(f.h.sent[1].message, (MIDIMessage{0x83, 60, 64}));
        } else {
            EXPECT_TRUE(f.h.sent.empty());
        }
        EXPECT_EQ(f.kernel.recordCount(), 0u) << thru;
    }
}

TEST(NoteEchoTest, RampsAccumulateAndClamp) {
    struct Case {
        int repeats, pitchRamp, velocityRamp;
        std::vector<int> notes, velocities;
    } cases[] = {
        {4, 12, 0, {112, 124, 127, 127}, {100, 100, 100, 100}},
        {3, 0, -40, {100, 100, 100}, {60, 20, 1}},
        {3, -12, 20, {88, 76, 64}, {120, 127, 127}},
    };
    // The pitch ramp maps -12..12 and the velocity ramp -64..64 onto 0-1. The steps add up per
    // echo and clamp: 100 plus 12 each time gives 112, 124, then 136 clamped to 127. Velocity 100
    // minus 40 each time gives 60, 20, then -20 clamped to 1.
    for (const Case& c : cases) {
        Fixture f;
        setRepeats(f.kernel, c.repeats);
        set(f.kernel, P::pitchRamp, (c.pitchRamp + 12) / 24.0);
        set(f.kernel, P::velocityRamp, (c.velocityRamp + 64) / 128.0);
        f.h.step({noteOn(100, 100)});
        f.h.sendAt(0.1, {noteOff(100)});
        f.h.runUntil(3.0);
        auto ons = f.h.noteOns();
        ASSERT_FALSE(ons.empty());
        // The first note-on is the played note, untransposed.
        ons.erase(ons.begin()); // the played note
        std::vector<int> velocities;
        for (const SentMessage& s : ons) velocities.push_back(s.message.data2);
        EXPECT_EQ(notesOf(ons), c.notes) << "pitch ramp " << c.pitchRamp;
        EXPECT_EQ(velocities, c.velocities) << "velocity ramp " << c.velocityRamp;
        // Each echo ends with its own (transposed) note.
        auto offs = f.h.noteOffs();
        // Likewise the first note-off belongs to the played key.
        offs.erase(offs.begin());
        EXPECT_EQ(notesOf(offs), c.notes) << "pitch ramp " << c.pitchRamp;
    }
}

TEST(NoteEchoTest, APressedAgainNoteGetsItsOwnEchoes) {
    Fixture f;
    setRepeats(f.kernel, 1);
    f.h.step({noteOn(60, 100)});
    // A second press of 60 starts its own record. The release at 0.3 belongs to the first press,
    // so that press's echo at 0.5 lasts 0.3 beats.
    f.h.sendAt(0.25, {noteOn(60, 50)});
    f.h.sendAt(0.3, {noteOff(60)}); // releases the older record
    f.h.runUntil(0.9);
    const auto offs = f.h.noteOffs();
    ASSERT_EQ(offs.size(), 2u);
    EXPECT_NEAR(offs[1].beat, 0.8, tolerance); // the first echo ends 0.3 + 0.5
    f.h.sendAt(1.0, {noteOff(60)});
    f.h.runUntil(2.0);
    // The second press, held for 0.75 beats, echoes at 0.75 and so ends at 1.5.
    EXPECT_NEAR(f.h.noteOffs().back().beat, 1.5, tolerance);
    EXPECT_EQ(f.h.ledger.sounding(), 0);
    EXPECT_EQ(f.kernel.recordCount(), 0u);
}

TEST(NoteEchoTest, ChannelsKeepTheirOwnEchoes) {
    Fixture f;
    setRepeats(f.kernel, 1);
    // The same note on channels 0 and 5, each with its own record.
    f.h.step({noteOn(60, 100, 0), noteOn(60, 100, 5)});
    f.h.sendAt(0.2, {noteOff(60, 0, 5)});
    f.h.runUntil(0.75);
    // Channel 5's echo is already over; channel 0's still sounds.
    EXPECT_EQ(f.h.ledger.sounding(), 2);
    f.h.step({noteOff(60, 0, 0)});
    f.h.runUntil(1.5);
    // Channel 0's key is held until about 0.75, so its echo ends at about 1.25.
    EXPECT_EQ(f.h.ledger.sounding(), 0);
}

TEST(NoteEchoTest, AJumpBackReleasesStartedEchoesAndDropsTheRest) {
    Fixture f;
    f.h.step({noteOn(60)});
    f.h.sendAt(0.2, {noteOff(60)});
    f.h.runUntil(1.1); // echoes at 0.5 and 1.0 started, the one at 0.5 ended at 0.7
    // Moving the grid back to beat 0 releases the echo that started at 1.0 and drops the one due
    // at 1.5.
    f.h.runner.beat = 0.0;
    f.h.step({noteOn(62)});
    // The release of the running echo comes before the passing note.
    EXPECT_EQ(f.h.runner.midiOut, (MIDIMessageVector{{0x80, 60, 64}, noteOn(62)}));
    f.h.runUntil(3.0);
    // For 60, the played note plus the echoes at 0.5 and 1.0; for 62, the played note plus all
    // three echoes.
    EXPECT_EQ(notesOf(f.h.noteOns()), (std::vector<int>{60, 60, 60, 62, 62, 62, 62}));
    f.h.step({noteOff(62)});
    f.h.runUntil(5.0);
    EXPECT_EQ(f.h.ledger.sounding(), 0);
}

TEST(NoteEchoTest, FreeDelayIsInSecondsAtTheCurrentTempo) {
    Fixture f;
    set(f.kernel, P::sync, 0.0);
    // The free delay runs on a log scale from 0.005 s to 2 s; the value set below is where 0.5 s
    // sits on that scale.
    const double lo = std::log(static_cast<double>(0.005f));
    set(f.kernel, P::delay, (std::log(0.5) - lo) / (std::log(2.0) - lo)); // 0.5 s
    f.h.step({noteOn(60)});
    f.h.sendAt(0.1, {noteOff(60)});
    f.h.runUntil(1.2);
    f.h.runner.tempo = 60.0; // later echoes half a beat apart, still 0.5 s
    f.h.runUntil(4.0);
    // At the starting tempo 0.5 s is one beat, so the first echo lands at 1.0. After the tempo
    // drops to 60, one beat per second, the next ones follow at 1.5 and 2.0.
    expectBeatsNear(beatsOf(f.h.noteOns()), {0.0, 1.0, 1.5, 2.0}, "note-ons");
}

TEST(NoteEchoTest, AKeyReleasedBeforeItsFirstEchoStillEchoes) {
    Fixture f;
    setRepeats(f.kernel, 1);
    f.h.step({noteOn(60)});
    f.h.sendAt(0.1, {noteOff(60)});
    f.h.runUntil(1.0);
    expectBeatsNear(beatsOf(f.h.noteOns()), {0.0, 0.5}, "note-ons");
    // A key held 0.1 beats gives a 0.1-beat echo at 0.5, which ends at 0.6.
    expectBeatsNear(beatsOf(f.h.noteOffs()), {0.1, 0.6}, "note-offs");
}

TEST(NoteEchoTest, AFullPoolDropsNewEchoesNeverNoteOffs) {
    Fixture f;
    MIDIMessageVector chord, release;
    // 33 notes, 40 to 72, one more than the 32 records available.
    for (uint8_t n = 0; n < 33; ++n) {
        chord.push_back(noteOn(40 + n));
        release.push_back(noteOff(40 + n));
    }
    f.h.step(chord);
    EXPECT_EQ(f.kernel.recordCount(), 32u);
    EXPECT_EQ(f.h.runner.midiOut.size(), 33u); // the 33rd note still passes through
    f.h.sendAt(0.25, release);
    f.h.runUntil(3.0);
    const auto ons = f.h.noteOns();
    // The 33 played notes plus three echoes for each of the 32 notes that got a record.
    EXPECT_EQ(ons.size(), 33u + 32u * 3u);
    const auto echoesOf72 = std::count_if(ons.begin(), ons.end(), [](const SentMessage& s) {
        return s.beat > 0.0 && s.message.data1 == 72;
    });
    EXPECT_EQ(echoesOf72, 0) << "the 33rd note has no echoes";
    EXPECT_EQ(f.h.ledger.sounding(), 0);
    EXPECT_EQ(f.kernel.recordCount(), 0u);
    // A freed pool echoes again.
    f.h.step({noteOn(72)});
    EXPECT_EQ(f.kernel.recordCount(), 1u);
}

TEST(NoteEchoTest, TurningOffReleasesStartedEchoes) {
    Fixture f;
    f.h.step({noteOn(60)});
    f.h.runUntil(0.6);
    set(f.kernel, P::on, 0.0);
    f.h.step({noteOn(64)});
    // Switching off passes the new note, then ends the echo of 60 that started at 0.5.
    EXPECT_EQ(f.h.runner.midiOut, (MIDIMessageVector{noteOn(64), {0x80, 60, 64}}));
    f.h.step({noteOff(60, 9)}); // the played note ends with its key
    // The played key's release passes as sent, keeping its velocity of 9.
    EXPECT_EQ(f.h.runner.midiOut, (MIDIMessageVector{noteOff(60, 9)}));
}

TEST(NoteEchoTest, FewerRepeatsEndRunningEchoes) {
    Fixture f;
    setRepeats(f.kernel, 5);
    f.h.step({noteOn(60)});
    f.h.sendAt(0.1, {noteOff(60)});
    f.h.runUntil(1.2);
    setRepeats(f.kernel, 1); // two echoes already started: the record completes at two
    f.h.runUntil(4.0);
    // The played note plus the two echoes already started.
    EXPECT_EQ(f.h.noteOns().size(), 3u);
    EXPECT_EQ(f.h.noteOffs().size(), 3u);
    EXPECT_EQ(f.kernel.recordCount(), 0u);
}

} // namespace
} // namespace vemo
