/*
 * Tests the strummer kernel. It holds back the notes of a chord and sends them one by one, in
 * pitch order for the step's direction, a set interval apart. Each key release ends only its own
 * note. Notes that arrive in the next sample join the same strum. Successive chords walk through a
 * pattern of steps, and the editor reads the current step through pullMetadata. BeatGridHarness
 * runs the kernel sample by sample and records each sent message with its sample and beat. Other
 * tests cover free time in seconds, keys released before their turn, host loops, all-notes-off,
 * sustain and bypass.
 */
#include "core/kernels/midi/StrummerModuleKernel.h"
#include "tests/core/kernels/midi/BeatGridHarness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vemo {
namespace {

using test::BeatGridHarness;
using test::LaneRunner;
using test::noteOff;
using test::noteOn;
using test::notesOf;
using P = StrummerModuleParameter;

constexpr uint8_t C = 60, E = 64, G = 67;
// The length of one sample in beats, used as the unit of the timing tolerances.
constexpr double sampleBeats = 1.0 / 24000.0;

void set(StrummerModuleKernel& k, P p, double uiValue) {
    LaneRunner::set(k, static_cast<std::size_t>(p), uiValue);
}

/// The strum step the editor would light, or -2 when the pull has nothing new.
int64_t pulledStep(StrummerModuleKernel& k) {
    const void* record = k.pullMetadata(0);
    // A null record maps to -2, which cannot be mistaken for a step index or for the -1 seen after
    // all-notes-off.
    return record ? static_cast<const StrummerModuleData*>(record)->currentStep : -2;
}

struct Fixture {
    // The first pull is made here, so each test's own pulls report only what its events changed.
    Fixture() : h(kernel) { pulledStep(kernel); }
    StrummerModuleKernel kernel;
    BeatGridHarness h;
};

TEST(StrummerTest, StrumsAChordOneEighthApart) {
    Fixture f;
    f.h.sendAt(1.3, {noteOn(E, 90), noteOn(G, 80), noteOn(C, 100)});
    const std::size_t arrival = f.h.beats.size() - 1;
    const double b0 = f.h.beats[arrival];
    EXPECT_TRUE(f.h.runner.midiOut.empty());
    // The chord arrives unsorted, so the order checked below also shows the step-1 "Up" sort by
    // pitch.
    f.h.runUntil(b0 + 1.5);
    const auto ons = f.h.noteOns();
    ASSERT_EQ(ons.size(), 3u);
    EXPECT_EQ(ons[0].message, noteOn(C, 100)); // as received, step 1 "Up"
    EXPECT_EQ(ons[1].message, noteOn(E, 90));
    EXPECT_EQ(ons[2].message, noteOn(G, 80));
    // The first note leaves one sample after the chord arrives, not on the arrival sample itself.
    EXPECT_EQ(ons[0].sample, arrival + 1);
    // The first samples strictly past b0 + 0.5 and b0 + 1.
    EXPECT_EQ(ons[1].sample, f.h.firstSample(arrival, [&](double b) { return b > b0 + 0.5; }));
    EXPECT_EQ(ons[2].sample, f.h.firstSample(arrival, [&](double b) { return b > b0 + 1.0; }));
    EXPECT_TRUE(f.h.noteOffs().empty()); // each sounds until its own key
    EXPECT_EQ(pulledStep(f.kernel), 0);
    EXPECT_EQ(pulledStep(f.kernel), -2); // nothing new since
}

TEST(StrummerTest, SuccessiveChordsWalkThroughTheSteps) {
    struct Case {
        int stepsIndex;
        std::vector<int> firstNotes; // first note of each of four chords
        std::vector<int64_t> steps;
    } cases[] = {
        {1, {C, G, C, G}, {0, 1, 0, 1}}, // "2": Up, Down, Up, Down
        {0, {C, C, C, C}, {0, 0, 0, 0}}, // "1": always Step 1
        {2, {C, G, C, C}, {0, 1, 2, 0}}, // "3": Up, Down, Up, then Step 1 again
    };
    for (const Case& c : cases) {
        Fixture f;
        set(f.kernel, P::steps, c.stepsIndex);
        for (int chord = 0; chord < 4; ++chord) {
            f.h.step({noteOn(C), noteOn(E), noteOn(G)});
            const std::size_t first = f.h.noteOns().size();
            // Running 1.5 beats lets every note of the chord sound before the first note and the
            // step are checked.
            f.h.runUntil(f.h.runner.beat + 1.5);
            EXPECT_EQ(f.h.noteOns()[first].message.data1, c.firstNotes[chord])
                << "steps index " << c.stepsIndex << " chord " << chord;
            EXPECT_EQ(pulledStep(f.kernel), c.steps[chord]) << "steps index " << c.stepsIndex;
            // Releasing all three keys ends the chord, so the next press starts a new strum;
            // afterwards the ledger must count no sounding notes.
            f.h.step({noteOff(C), noteOff(E), noteOff(G)});
        }
        EXPECT_EQ(f.h.ledger.sounding(), 0);
    }
}

TEST(StrummerTest, FreeTimeZeroSendsTheChordAtOnceInOrder) {
    Fixture f;
    set(f.kernel, P::sync, 0.0);
    set(f.kernel, P::time, 0.0);
    // With free time 0 the whole chord leaves together on the next sample, sorted by pitch.
    f.h.step({noteOn(G), noteOn(C), noteOn(E)});
    f.h.step();
    EXPECT_EQ(f.h.runner.midiOut, (MIDIMessageVector{noteOn(C), noteOn(E), noteOn(G)}));
}

TEST(StrummerTest, FreeTimeFollowsTheTempoForLaterNotes) {
    Fixture f;
    set(f.kernel, P::sync, 0.0);
    set(f.kernel, P::time, std::cbrt(0.25 / 10.0)); // 0.25 s on the cube-root curve
    f.h.step({noteOn(C), noteOn(E)});
    f.h.runUntil(0.2);
    // interval holds the spacing in beats: 0.25 s at 120 BPM is 0.5 beat.
    EXPECT_NEAR(f.kernel.interval, 0.5, 1e-12); // at 120 BPM
    f.h.runner.tempo = 60.0;
    f.h.runUntil(1.0);
    f.h.step({noteOff(C), noteOff(E)});
    // This chord starts at 2.0 under 60 BPM, so its second note falls 0.25 beat later.
    f.h.sendAt(2.0, {noteOn(C), noteOn(E)});
    f.h.runUntil(3.0);
    const auto ons = f.h.noteOns();
    ASSERT_EQ(ons.size(), 4u);
    EXPECT_NEAR(ons[1].beat, 0.5, 2 * sampleBeats);  // scheduled before the change
    EXPECT_NEAR(ons[3].beat, 2.25, 2 * sampleBeats); // 0.25 s at 60 BPM
}

TEST(StrummerTest, AKeyReleasedBeforeItsTurnNeverSounds) {
    Fixture f;
    f.h.step({noteOn(C), noteOn(E), noteOn(G)});
    // G's turn is at 1.0, so releasing it at 0.7 drops G from the strum.
    f.h.sendAt(0.7, {noteOff(G, 30)});
    EXPECT_TRUE(f.h.runner.midiOut.empty()); // swallowed with its note
    f.h.runUntil(2.0);
    EXPECT_EQ(notesOf(f.h.noteOns()), (std::vector<int>{C, E}));
    // E did sound, so its release passes.
    f.h.step({noteOff(E, 30)});
    EXPECT_EQ(f.h.runner.midiOut, (MIDIMessageVector{noteOff(E, 30)})); // as received
}

TEST(StrummerTest, NotesOfTheNextSampleJoinTheStrumSorted) {
    Fixture f;
    f.h.step({noteOn(G), noteOn(E)});
    f.h.step({noteOn(72), noteOn(C)});
    f.h.runUntil(2.0);
    // The second sample's notes follow the first sample's notes instead of merging with them: G
    // still comes before C.
    EXPECT_EQ(notesOf(f.h.noteOns()), (std::vector<int>{E, G, C, 72}));
}

TEST(StrummerTest, ANoteAddedLongAfterTheStrumSoundsAtOnce) {
    Fixture f;
    f.h.step({noteOn(C)});
    f.h.runUntil(4.0);
    f.h.step({noteOn(E)});
    // Four beats later the strum is over, so a new key sounds on the sample it arrives, even
    // though C is still held.
    EXPECT_EQ(f.h.runner.midiOut, (MIDIMessageVector{noteOn(E)}));
}

TEST(StrummerTest, AHostLoopKeepsTheScheduledTimes) {
    Fixture f;
    f.h.sendAt(3.0, {noteOn(C), noteOn(E), noteOn(G)});
    f.h.runUntil(3.2);
    // The note times stay as beats: after the wrap the second note waits for beat 3.5 again rather
    // than firing at once.
    f.h.runner.beat = 0.0; // the loop wraps back
    f.h.runUntil(3.4);
    EXPECT_EQ(f.h.noteOns().size(), 1u);
    f.h.runUntil(3.6);
    ASSERT_EQ(f.h.noteOns().size(), 2u);
    EXPECT_NEAR(f.h.noteOns()[1].beat, 3.5, 2 * sampleBeats);
}

TEST(StrummerTest, AllNotesOffEndsTheStrum) {
    Fixture f;
    f.h.step({noteOn(C, 100, 2), noteOn(E, 100, 2), noteOn(G, 100, 2)});
    f.h.runUntil(0.7);
    pulledStep(f.kernel);
    // At 0.7 only C and E have sounded; CC 123 on channel 3 ends those two ahead of itself, drops
    // the pending G, and sets the step to -1.
    f.h.step({MIDIMessage{0xB2, 123, 0}});
    EXPECT_EQ(f.h.runner.midiOut,
              (MIDIMessageVector{{0x82, C, 64}, {0x82, E, 64}, {0xB2, 123, 0}}));
    EXPECT_EQ(pulledStep(f.kernel), -1);
    f.h.runUntil(2.0);
    EXPECT_EQ(f.h.noteOns().size(), 2u); // G was dropped
    // The pattern restarts at Step 1 with the next chord.
    f.h.step({noteOn(C), noteOn(E)});
    EXPECT_EQ(pulledStep(f.kernel), 0);
}

TEST(StrummerTest, TurningOffReleasesAndPassesEverything) {
    Fixture f;
    f.h.step({noteOn(C), noteOn(E)});
    f.h.runUntil(0.2);
    set(f.kernel, P::on, 0.0);
    f.h.step({noteOn(G)});
    // At 0.2 only C has sounded, so switching off passes G and then ends C; the pending E is
    // dropped.
    EXPECT_EQ(f.h.runner.midiOut, (MIDIMessageVector{noteOn(G), {0x80, C, 64}}));
    f.h.step({noteOff(G)});
    // While off, releases pass unchanged.
    EXPECT_EQ(f.h.runner.midiOut, (MIDIMessageVector{noteOff(G)}));
}

TEST(StrummerTest, SustainPassesAndReleasedKeysStillLeaveTheStrum) {
    Fixture f;
    f.h.step({MIDIMessage{0xB0, 64, 127}, noteOn(C), noteOn(E)});
    // Sustain passes at once, while the chord notes are held back for the strum.
    EXPECT_EQ(f.h.runner.midiOut, (MIDIMessageVector{{0xB0, 64, 127}}));
    f.h.runUntil(1.0);
    // Releasing the keys ends the strum even while sustain is down.
    f.h.step({noteOff(C), noteOff(E)});
    // The next chord is a new strum: Step 2, "Down".
    f.h.step({noteOn(C), noteOn(E)});
    f.h.runUntil(f.h.runner.beat + 0.1);
    // The second step, "Down", starts from the highest note, which is E here.
    EXPECT_EQ(f.h.noteOns().back().message.data1, E);
}

} // namespace
} // namespace vemo
