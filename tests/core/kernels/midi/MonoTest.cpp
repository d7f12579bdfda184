/*
 * Checks the Mono kernel, which lets one note sound at a time, by feeding it one step of hex MIDI
 * per sample and comparing what leaves. In stack mode, releasing the sounding note brings back the
 * newest still-held note at its original velocity; in queue mode the older notes stay silent. A
 * silenced note gets a note-off with velocity 40 hex, right after the note-on that replaced it.
 * Notes on different channels still replace each other, while a release only matches its own
 * channel and note. All-notes-off, switching off and reset each end or forget the held notes.
 */
#include "core/kernels/midi/MonoModuleKernel.h"
#include "tests/core/kernels/midi/MIDITestLane.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

using test::MIDITestLane;
using test::setValue;
using P = MonoModuleParameter;
using Mode = MonoModuleParameterModeItem;

// One sample of a sequence: the hex input and the exact hex output expected from it.
struct Step {
    const char* in;
    const char* out;
};

/// Plays the steps one sample each in a fresh Mono of that mode.
void playSteps(Mode mode, std::initializer_list<Step> steps) {
    // A fresh kernel for each call, so no held notes carry over from one sequence to the next.
    MonoModuleKernel mono;
    MIDITestLane lane{mono};
    setValue(mono, P::mode, static_cast<int>(mode));
    int i = 0;
    for (const Step& s : steps) {
        // On failure it prints the mode, the step and the input, so the failing row can be found.
        EXPECT_EQ(lane.play(s.in), s.out)
            << "mode " << static_cast<int>(mode) << " step " << i << " in " << s.in;
        ++i;
    }
}

TEST(MonoTest, StackReturnsToTheNewestHeldNote) {
    // With 60, 64 and 67 held, releasing 67 brings back 64 at its velocity 50 hex before the
    // release passes. The zero-velocity note-on for 64 then brings back 60 at 64 hex.
    playSteps(Mode::stack, {
                               {"90 3C 64", "90 3C 64"},
                               {"90 40 50", "90 40 50, 80 3C 40"},
                               {"90 43 30", "90 43 30, 80 40 40"},
                               {"80 43 11", "90 40 50, 80 43 11"},
                               {"90 40 00", "90 3C 64, 90 40 00"},
                               {"80 3C 22", "80 3C 22"},
                               {"80 3C 22", "80 3C 22"}, // nothing held: passes
                           });
}

TEST(MonoTest, QueueLeavesTheOlderNotesSilent) {
    // Three notes in one sample: each new note-on is followed by a note-off for the note it
    // replaced. Releasing 67 brings nothing back, and releasing the silent 64 sends nothing. A new
    // note then ends the newest note still held, though it is silent.
    playSteps(Mode::queue, {
                               {"90 3C 64, 90 40 50, 90 43 30",
                                "90 3C 64, 90 40 50, 80 3C 40, 90 43 30, 80 40 40"},
                               {"80 43 00", "80 43 00"},
                               {"80 40 00", ""},
                               {"90 48 64", "90 48 64, 80 3C 40"}, // a note-off for silent 60
                           });
    // Same start, but 64 is still held when 72 arrives, so 64 is the note that gets ended.
    playSteps(Mode::queue, {
                               {"90 3C 64, 90 40 50, 90 43 30",
                                "90 3C 64, 90 40 50, 80 3C 40, 90 43 30, 80 40 40"},
                               {"80 43 00", "80 43 00"},
                               {"90 48 64", "90 48 64, 80 40 40"}, // a note-off for silent 64
                           });
}

TEST(MonoTest, ReleasesOfSilentOrUnknownNotes) {
    // Releasing the silenced 60 removes it with no output. A release on channel 1 matches nothing
    // held, so it passes and 64 on channel 0 stays held.
    playSteps(Mode::stack, {
                               {"90 3C 64, 90 40 64", "90 3C 64, 90 40 64, 80 3C 40"},
                               {"80 3C 00", ""},         // older note: forgotten silently
                               {"81 40 00", "81 40 00"}, // other channel: passes, still held
                               {"80 40 00", "80 40 00"},
                           });
}

TEST(MonoTest, TheSameNotePlayedTwiceIsSilencedAsItWasMeant) {
    // Each press of the same key is tracked separately. The second press silences the first; the
    // first release brings back the first press at velocity 64 hex, then passes; the second
    // release ends it.
    playSteps(Mode::stack, {
                               {"90 3C 64", "90 3C 64"},
                               {"90 3C 50", "90 3C 50, 80 3C 40"},
                               {"80 3C 00", "90 3C 64, 80 3C 00"},
                               {"80 3C 00", "80 3C 00"},
                           });
}

TEST(MonoTest, AllNotesOffBypassAndResetEndEveryHeldNote) {
    // 60 and 67 on channel 0 and 64 on channel 1 still replace each other. All-notes-off ends 60,
    // 64 and 67 on their own channels before it passes, after which the release of 67 matches
    // nothing.
    playSteps(Mode::stack, {
                               {"90 3C 64, 91 40 64, 90 43 64",
                                "90 3C 64, 91 40 64, 80 3C 40, 90 43 64, 81 40 40"},
                               {"B0 7B 00", "80 3C 40, 81 40 40, 80 43 40, B0 7B 00"},
                               {"80 43 00", "80 43 00"},
                           });

    MonoModuleKernel mono;
    MIDITestLane lane{mono};
    lane.play("90 3C 64, 90 40 64");
    setValue(mono, P::on, 0);
    // Switching off ends both held notes, the silent 60 included, after the passing note 69 (45
    // hex).
    EXPECT_EQ(lane.play("90 45 64"), "90 45 64, 80 3C 40, 80 40 40");
    // While off, the kernel passes MIDI unchanged.
    EXPECT_EQ(lane.play("80 40 00"), "80 40 00");
    setValue(mono, P::on, 1);
    lane.play("90 3C 64");
    // reset forgets the held 60, so the next note replaces nothing.
    mono.reset();
    EXPECT_EQ(lane.play("90 40 64"), "90 40 64"); // nothing held any more: no note-off
}

} // namespace
} // namespace vemo
