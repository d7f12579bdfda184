/*
 * Tests the Euclid kernel by driving it through a beat-grid harness and checking the MIDI it emits
 * and the pattern record it reports. Each setting is given as a normalised UI value, and the
 * harness then steps samples at known beat positions. The kernel reports its pattern through
 * pullMetadata(0) as an EuclidModuleData record that packs two bits per step; decoded turns this
 * into a digit string. The cases cover how the pattern is built, default timing and gate length,
 * accent velocity, keys joining mid-pattern, pass-through, full gates, negative and extreme beats,
 * jumps and switching off.
 */
#include "core/kernels/midi/EuclidModuleKernel.h"
#include "tests/core/kernels/midi/BeatGridHarness.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace vemo {
namespace {

using test::BeatGridHarness;
using test::epsilonBeats;
using test::LaneRunner;
using test::noteOff;
using test::noteOn;
using P = EuclidModuleParameter;

// Forwards the parameter's enum position as the index LaneRunner::set expects.
void set(EuclidModuleKernel& k, P p, double uiValue) {
    LaneRunner::set(k, static_cast<std::size_t>(p), uiValue);
}

/// Stepped parameters take normalised values; these give whole numbers.
void setPattern(EuclidModuleKernel& k, int pulses, int steps, int rotate = 0, int accents = 0,
                int shift = 0) {
    set(k, P::pulses, pulses / 32.0);
    set(k, P::steps, (steps - 1) / 31.0);
    set(k, P::rotate, rotate / 31.0);
    set(k, P::accents, accents / 32.0);
    set(k, P::shift, shift / 31.0);
}

// A null record fails the current test but still returns a default record, so the caller can go on
// reading fields.
EuclidModuleData pull(EuclidModuleKernel& k) {
    const void* record = k.pullMetadata(0);
    EXPECT_NE(record, nullptr);
    return record ? *static_cast<const EuclidModuleData*>(record) : EuclidModuleData{};
}

// Reads the two-bit fields from the highest down, so step 0 is the leftmost digit. For example,
// 0x4104 with 8 steps gives the pairs 01 00 00 01 00 00 01 00, which reads as "10010010".
std::string decoded(const EuclidModuleData& d) {
    std::string steps;
    for (int i = d.numberOfSteps - 1; i >= 0; --i)
        steps += static_cast<char>('0' + ((d.encodedPattern >> (2 * i)) & 3));
    return steps;
}

// Inputs are in whole-number units (setPattern normalises them); expected is the decoded string,
// where 0 is a rest, 1 a pulse and 2 an accented pulse.
struct PatternCase {
    int pulses, steps, rotate, accents, shift;
    const char* expected;
};

TEST(EuclidTest, BuildsTheReducedRotatedAccentedPattern) {
    // The reported pattern is its shortest repeating cycle, so 4 of 16 shows as "1000" and 0 or 8
    // of 8 as one digit. A rotate of 1 moves every step one place earlier, wrapping. A shift of 1
    // moves the single accent from the first pulse to the last.
    const PatternCase cases[] = {
        {3, 8, 0, 0, 0, "10010010"},
        {5, 8, 0, 0, 0, "10110110"},
        {5, 13, 0, 0, 0, "1001010010100"},
        {4, 16, 0, 0, 0, "1000"},
        {3, 8, 1, 0, 0, "00100101"},
        {3, 8, 0, 1, 0, "20010010"},
        {3, 8, 0, 1, 1, "10010020"},
        {4, 8, 0, 2, 0, "2010"},
        {0, 8, 0, 0, 0, "0"},
        {8, 8, 0, 0, 0, "1"},
        {12, 8, 0, 0, 0, "1"},       // pulses above steps count as steps
        {3, 8, 0, 7, 0, "20020020"}, // accents above pulses count as pulses
        {1, 32, 0, 0, 0, "10000000000000000000000000000000"},
        {1, 32, 1, 0, 0, "00000000000000000000000000000001"},
        {31, 32, 0, 31, 0, "22222222222222222222222222222220"},
    };
    // A fresh kernel and harness per case keeps earlier settings from leaking; one step after
    // setting lets the record reflect the new values.
    for (const PatternCase& c : cases) {
        EuclidModuleKernel kernel;
        BeatGridHarness h(kernel);
        setPattern(kernel, c.pulses, c.steps, c.rotate, c.accents, c.shift);
        h.step();
        const EuclidModuleData d = pull(kernel);
        const std::string shown = decoded(d);
        EXPECT_EQ(shown, c.expected) << c.pulses << " of " << c.steps << " rotate " << c.rotate
                                     << " accents " << c.accents << " shift " << c.shift;
    }
}

// No step is run: a new kernel already reports 8 steps with 0x4104, the "10010010" pattern.
TEST(EuclidTest, DefaultsReportThreeOfEight) {
    EuclidModuleKernel kernel;
    const EuclidModuleData d = pull(kernel);
    EXPECT_EQ(d.numberOfSteps, 8);
    EXPECT_EQ(d.encodedPattern, 0x4104u);
}

// The default 3-of-8 pattern uses sixteenths, so a cycle lasts two beats. Steps 0, 3 and 6 fall at
// beats 0, 0.75 and 1.5, then again at 2.0, 2.75 and 3.5.
TEST(EuclidTest, DefaultsPlayStepsZeroThreeAndSixOfEveryTwoBeats) {
    EuclidModuleKernel kernel;
    BeatGridHarness h(kernel);
    h.step({noteOn(60, 90)});
    h.runUntil(4.0);
    const auto ons = h.noteOns();
    const auto offs = h.noteOffs();
    const double expectedStarts[] = {0.0, 0.75, 1.5, 2.0, 2.75, 3.5};
    ASSERT_EQ(ons.size(), 6u);
    ASSERT_EQ(offs.size(), 6u);
    const double sixteenth = 0.25;
    const double gateEnd = 0.9 * sixteenth - epsilonBeats; // 0.9 of the step less the window
    for (std::size_t i = 0; i < ons.size(); ++i) {
        // A tolerance of 1/24000 beat covers where the sample grid falls against the exact step
        // start.
        EXPECT_NEAR(ons[i].beat, expectedStarts[i], 1.0 / 24000.0) << i;
        EXPECT_EQ(ons[i].message, noteOn(60, 90)) << i;
        // Note-offs carry release velocity 64, not the velocity of the held key.
        EXPECT_EQ(offs[i].message, (MIDIMessage{0x80, 60, 64})) << i;
        // The first sample at or past 0.9 of the sixteenth less 1/3840 beat.
        const double into = offs[i].beat - expectedStarts[i];
        EXPECT_GE(into, gateEnd - 1e-9) << i;
        // The sample just before the off was still short of the gate end, so the off lands on the
        // first sample past it.
        EXPECT_LT(h.beats[offs[i].sample - 1] - expectedStarts[i], gateEnd + 1e-9) << i;
    }
    const EuclidModuleData d = pull(kernel);
    EXPECT_EQ(d.numberOfSteps, 8);
    EXPECT_EQ(d.encodedPattern, 0x4104u);
    // Beat 3.99 is in 3.75 to 4.0, the eighth sixteenth of the second cycle.
    EXPECT_EQ(d.currentStep, 7); // beat 3.99...: the last sixteenth of the cycle
}

// The velocity parameter (0 to 127) is added to the held key's velocity and capped at 127: 80 + 32
// = 112, and 100 + 127 gives 127. Running to beat 0.9 covers the accented step 0 and the plain
// step 3 at 0.75.
TEST(EuclidTest, AccentedEventsAddTheAccentVelocity) {
    struct Case {
        int held, accent, expected;
    } cases[] = {{80, 32, 112}, {100, 127, 127}, {100, 0, 100}};
    for (const Case& c : cases) {
        EuclidModuleKernel kernel;
        BeatGridHarness h(kernel);
        setPattern(kernel, 3, 8, 0, 1); // step 0 accented
        set(kernel, P::velocity, c.accent / 127.0);
        h.step({noteOn(60, static_cast<uint8_t>(c.held))});
        h.runUntil(0.9);
        const auto ons = h.noteOns();
        ASSERT_EQ(ons.size(), 2u);
        EXPECT_EQ(ons[0].message.data2, c.expected) << c.held << " + " << c.accent;
        EXPECT_EQ(ons[1].message.data2, c.held) << "unaccented step";
    }
}

// Key 64 on channel 1 arrives at beat 0.1 while step 0 sounds. It is not struck then; it joins key
// 60 at the next pulse, step 3 at beat 0.75.
TEST(EuclidTest, NotesJoinAtTheNextEventStep) {
    EuclidModuleKernel kernel;
    BeatGridHarness h(kernel);
    h.step({noteOn(60)});
    h.sendAt(0.1, {noteOn(64, 70, 1)}); // inside step 0's gate
    h.runUntil(0.8);
    const auto ons = h.noteOns();
    ASSERT_EQ(ons.size(), 3u);
    EXPECT_EQ(ons[1].message, noteOn(60));
    EXPECT_EQ(ons[2].message, noteOn(64, 70, 1));
    EXPECT_NEAR(ons[2].beat, 0.75, 1.0 / 24000.0);
    // Each is released with its own channel: one released by its key at once, one at the gate.
    h.step({noteOff(64, 0, 1)});
    // Releasing key 64 sends its off on channel 1 (0x81) in the same sample. Key 60 stays until
    // its gate ends at 0.75 + 0.225, before beat 1.
    EXPECT_EQ(h.runner.midiOut, (MIDIMessageVector{{0x81, 64, 64}}));
    h.runUntil(1.0);
    EXPECT_EQ(h.noteOffs().back().message, (MIDIMessage{0x80, 60, 64}));
    EXPECT_EQ(h.ledger.sounding(), 0);
}

// With no key held, a note-off passes unchanged, and so do the control change and pitch bend.
TEST(EuclidTest, KeysNotHeldPassAndOtherMessagesPass) {
    EuclidModuleKernel kernel;
    BeatGridHarness h(kernel);
    h.step({noteOff(61, 10), MIDIMessage{0xB0, 64, 127}, MIDIMessage{0xE0, 0, 64}});
    EXPECT_EQ(h.runner.midiOut,
              (MIDIMessageVector{noteOff(61, 10), {0xB0, 64, 127}, {0xE0, 0, 64}}));
}

// All 8 steps are pulses with gate 1.0. By beat 0.99, ons have come at 0, 0.25, 0.5 and 0.75, and
// offs for the first three. Each off falls in the last window before its step ends, one sample or
// more before the next on.
TEST(EuclidTest, FullGateReleasesInTheLastWindowAndStrikesAgain) {
    EuclidModuleKernel kernel;
    BeatGridHarness h(kernel);
    setPattern(kernel, 8, 8);
    set(kernel, P::gate, 1.0);
    h.step({noteOn(60)});
    h.runUntil(0.99);
    const auto ons = h.noteOns();
    const auto offs = h.noteOffs();
    ASSERT_EQ(ons.size(), 4u);
    ASSERT_EQ(offs.size(), 3u);
    for (std::size_t i = 0; i < offs.size(); ++i) {
        const double stepEnd = 0.25 * static_cast<double>(i + 1);
        EXPECT_GE(offs[i].beat, stepEnd - epsilonBeats - 1e-9) << i;
        EXPECT_LT(offs[i].beat, stepEnd) << i;
        EXPECT_LT(offs[i].sample, ons[i + 1].sample) << i;
    }
}

// Below beat 0 the reported step is negative and nothing plays. The first strike comes at the
// sample reaching beat 0.
TEST(EuclidTest, NegativeBeatPositionsStaySilent) {
    EuclidModuleKernel kernel;
    BeatGridHarness h(kernel);
    h.runner.beat = -2.5;
    h.step({noteOn(60)});
    h.runUntil(-0.5);
    EXPECT_LT(pull(kernel).currentStep, 0);
    // Also the last sixteenth before beat 0 and the sample at exactly -2 (a pattern cycle).
    h.runner.beat = -2.0;
    h.runUntil(0.0);
    EXPECT_TRUE(h.noteOns().empty());
    h.runUntil(0.01);
    EXPECT_EQ(h.noteOns().size(), 1u);
}

// Each far-out position, including infinity and NaN, reports step 0 and strikes the held key in
// its first sample.
TEST(EuclidTest, ABeatPositionTooFarOutForTheGridCountsAsBeatZero) {
    // Out there a step of the grid is lost in the rounding of the position, and a position times
    // the rate may overflow to a NaN step; step 0 (an event step) is where such a position plays.
    const double farOut[] = {0x1p40 + 0.375,
                             -0x1p40 - 0.375,
                             1e300,
                             -1e300,
                             1e308,
                             -std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    for (const double beat : farOut) {
        EuclidModuleKernel kernel;
        BeatGridHarness h(kernel);
        h.runner.beat = beat;
        h.step({noteOn(60)});
        EXPECT_EQ(pull(kernel).currentStep, 0) << beat;
        EXPECT_EQ(h.runner.midiOut, (MIDIMessageVector{noteOn(60)})) << beat;
    }
    // Just within 2^30 beats the grid takes the position as it is: a cycle starts two beats
    // before, and a sixteenth later comes step 1 (a rest), which releases the note.
    EuclidModuleKernel kernel;
    BeatGridHarness h(kernel);
    // 2^30 is a multiple of the two-beat cycle, so 2^30 - 2 starts a cycle and strikes at once.
    h.runner.beat = 0x1p30 - 2.0;
    h.step({noteOn(60)});
    EXPECT_EQ(h.runner.midiOut, (MIDIMessageVector{noteOn(60)}));
    // A quarter beat on is step 1 of "10010010", a rest, so the held note is released there.
    h.runner.beat = 0x1p30 - 1.75;
    h.step();
    EXPECT_EQ(pull(kernel).currentStep, 1);
    EXPECT_EQ(h.runner.midiOut, (MIDIMessageVector{{0x80, 60, 64}}));
}

// After running to 0.5, a jump to 1.55 lands in step 6 (1.5 to 1.75), a pulse, and strikes in that
// same sample.
TEST(EuclidTest, AJumpIntoAnEventStepStrikesAtOnce) {
    EuclidModuleKernel kernel;
    BeatGridHarness h(kernel);
    h.step({noteOn(60)});
    h.runUntil(0.5);
    h.runner.beat = 1.55; // inside step 6
    h.step();
    EXPECT_EQ(h.runner.midiOut, (MIDIMessageVector{noteOn(60)}));
    EXPECT_EQ(pull(kernel).currentStep, 6);
    // Beat 0.4 is in step 1 (0.25 to 0.5), a rest, so the sounding note ends without waiting for
    // its gate.
    h.runner.beat = 0.4; // back into a rest: released at once
    h.step();
    EXPECT_EQ(h.runner.midiOut, (MIDIMessageVector{{0x80, 60, 64}}));
}

// Switching off passes the new key 72 straight through and releases 60 and 67. They are also
// forgotten, so after switching back on, running to beat 2.5 strikes nothing more.
TEST(EuclidTest, TurningOffReleasesAndForgetsTheKeys) {
    EuclidModuleKernel kernel;
    BeatGridHarness h(kernel);
    h.step({noteOn(60), noteOn(67)});
    h.runUntil(0.1);
    set(kernel, P::on, 0.0);
    h.step({noteOn(72)});
    EXPECT_EQ(h.runner.midiOut, (MIDIMessageVector{noteOn(72), {0x80, 60, 64}, {0x80, 67, 64}}));
    set(kernel, P::on, 1.0);
    h.runUntil(2.5);
    EXPECT_EQ(h.noteOns().size(), 3u); // 60 and 67 struck, 72 passed; nothing held any more
}

} // namespace
} // namespace vemo
