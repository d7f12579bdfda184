// The on-screen keyboard's model: the messages it sends for keys, hold mode and wheels, and its
// octave title.

#include "VemoLibrary/screens/MusicalKeyboardModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace vemo {
namespace {

using Message = std::array<uint8_t, 3>;

/// A keyboard whose messages are recorded, after checking that each is sent at once on cable 0
/// with three bytes.
class MusicalKeyboardModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        keyboard.scheduleMIDIEventBlock = [this](int64_t time, uint8_t cable, int64_t length,
                                                 const uint8_t* bytes) {
            EXPECT_EQ(time, AUEventSampleTimeImmediate);
            EXPECT_EQ(cable, 0);
            // An ASSERT failure here leaves only the lambda, so a message of the wrong length is
            // not recorded.
            ASSERT_EQ(length, 3);
            sent.push_back({bytes[0], bytes[1], bytes[2]});
        };
    }
    // Returns the messages and empties the list, so each check sees only what came since the last
    // take.
    std::vector<Message> take() { return std::exchange(sent, {}); }
    std::vector<int> heldNotes() const {
        // Keeps the container's order; the expectations list the notes in ascending order.
        return {keyboard.heldNotes().begin(), keyboard.heldNotes().end()};
    }

    MusicalKeyboardModel keyboard;
    std::vector<Message> sent;
};

TEST_F(MusicalKeyboardModelTest, AKeyPlaysItsNoteWhileItIsDownAndNeverTwice) {
    keyboard.noteOn(60);
    // Note on, note 0x3C (60), the default velocity 0x64 (100); a note off carries 0x40 (64).
    EXPECT_EQ(take(), (std::vector<Message>{{0x90, 0x3C, 0x64}}));
    keyboard.noteOn(60);
    EXPECT_TRUE(take().empty()) << "a second note on for a sounding note";
    EXPECT_EQ(heldNotes(), (std::vector<int>{60}));
    keyboard.noteOff(60);
    EXPECT_EQ(take(), (std::vector<Message>{{0x80, 0x3C, 0x40}}));
    keyboard.noteOff(60);
    EXPECT_TRUE(take().empty()) << "a note off for a silent note";

    keyboard.setVelocity(17);
    keyboard.noteOn(0);
    keyboard.noteOn(127);
    keyboard.noteOn(128);
    keyboard.noteOn(-1);
    // 128 and −1 are outside 0–127 and send nothing.
    EXPECT_EQ(take(), (std::vector<Message>{{0x90, 0, 17}, {0x90, 127, 17}}));
}

TEST_F(MusicalKeyboardModelTest, HoldModeLatchesEachKeyUntilItsNextPress) {
    // The key that was already down is latched too, so its later noteOff sends nothing.
    keyboard.noteOn(48); // down before hold mode: it is latched too
    keyboard.setKeysHeld(true);
    take();
    keyboard.noteOn(60);
    keyboard.noteOff(60);
    EXPECT_EQ(take(), (std::vector<Message>{{0x90, 0x3C, 0x64}}));
    keyboard.noteOff(48);
    EXPECT_TRUE(take().empty());
    keyboard.noteOn(60);
    // In hold mode a second press of a latched key ends it.
    EXPECT_EQ(take(), (std::vector<Message>{{0x80, 0x3C, 0x40}}));
    keyboard.noteOff(60);
    EXPECT_TRUE(take().empty());

    keyboard.noteOn(62);
    keyboard.noteOn(64);
    EXPECT_EQ(heldNotes(), (std::vector<int>{48, 62, 64}));
    take();
    QSignalSpy held(&keyboard, &MusicalKeyboardModel::heldNotesChanged);
    keyboard.setKeysHeld(false);
    // Leaving hold mode ends every latched note in ascending order and emits heldNotesChanged once
    // for each.
    EXPECT_EQ(take(), (std::vector<Message>{{0x80, 48, 0x40}, {0x80, 62, 0x40}, {0x80, 64, 0x40}}));
    EXPECT_TRUE(heldNotes().empty());
    EXPECT_EQ(held.count(), 3) << "each note leaves the set on its own";
    // 64 is no longer sounding, so its key's release sends nothing; leaving hold mode again does
    // nothing either.
    keyboard.noteOff(64); // the finger still on a key lifts
    EXPECT_TRUE(take().empty());
    keyboard.setKeysHeld(false);
    EXPECT_TRUE(take().empty());
}

TEST_F(MusicalKeyboardModelTest, WithoutASenderTheHeldNotesChangeAllTheSame) {
    // An empty block sends nothing, but the held set is still kept.
    keyboard.scheduleMIDIEventBlock = {};
    keyboard.noteOn(60);
    keyboard.noteOn(61);
    keyboard.noteOff(60);
    EXPECT_EQ(heldNotes(), (std::vector<int>{61}));
    keyboard.sendPitchBend(1.0);
    keyboard.setKeysHeld(true);
    keyboard.setKeysHeld(false);
    EXPECT_TRUE(heldNotes().empty());
    EXPECT_TRUE(sent.empty());
}

TEST_F(MusicalKeyboardModelTest, TheWheelsSendBendAndModulation) {
    const struct {
        double position;
        uint16_t value;
    } bends[] = {{0.0, 0}, {0.25, 4096}, {0.5, 8192}, {0.75, 12287}, {1.0, 16383}};
    for (const auto& bend : bends) {
        SCOPED_TRACE(bend.position);
        keyboard.sendPitchBend(bend.position);
        // Pitch bend carries the low 7 bits first, then the high 7: 8192 is 0x00, 0x40.
        EXPECT_EQ(take(), (std::vector<Message>{{0xE0, static_cast<uint8_t>(bend.value & 0x7F),
                                                 static_cast<uint8_t>(bend.value >> 7)}}));
    }
    keyboard.sendPitchBend(0.5);
    keyboard.sendPitchBend(1.0);
    keyboard.sendPitchBend(0.0);
    EXPECT_EQ(take(), (std::vector<Message>{{0xE0, 0x00, 0x40}, {0xE0, 0x7F, 0x7F}, {0xE0, 0, 0}}));

    keyboard.sendModulationWheel(0.5);
    keyboard.sendModulationWheel(1.0);
    keyboard.sendModulationWheel(0.0);
    // Controller 1; the values match position × 127 with the fraction dropped: 0.5 gives 63.5 → 63
    // (0x3F).
    EXPECT_EQ(take(), (std::vector<Message>{{0xB0, 0x01, 0x3F}, {0xB0, 0x01, 0x7F}, {0xB0, 1, 0}}));
}

TEST_F(MusicalKeyboardModelTest, TheOctaveTitleFollowsTheBlockAtTheLeadingEdge) {
    EXPECT_EQ(keyboard.scrolledOctaveIndex(), 4);
    EXPECT_EQ(keyboard.octaveButtonTitle(), "0");
    const struct {
        int index;
        const char* title;
    } cases[] = {{0, "-4"}, {10, "6"}, {4, "0"}, {7, "3"}};
    for (const auto& [index, title] : cases) {
        // The title is the index minus 4: 0 gives −4, 7 gives 3.
        keyboard.setScrolledOctaveIndex(index);
        EXPECT_EQ(keyboard.octaveButtonTitle(), title) << index;
    }
    keyboard.setScrolledOctaveIndex(std::nullopt);
    // Without a block the title stays at the last one, from index 7.
    EXPECT_EQ(keyboard.octaveButtonTitle(), "3") << "none keeps the title";
    EXPECT_EQ(keyboard.scrolledOctaveIndexOrNone(), -1);
    keyboard.scrollToNextOctave();
    keyboard.scrollToPreviousOctave();
    EXPECT_FALSE(keyboard.scrolledOctaveIndex()) << "the arrows need a block in place";

    keyboard.setScrolledOctaveIndex(0);
    keyboard.scrollToPreviousOctave();
    // The arrows stop at block 0 and block 10.
    EXPECT_EQ(keyboard.scrolledOctaveIndex(), 0);
    keyboard.setScrolledOctaveIndex(10);
    keyboard.scrollToNextOctave();
    EXPECT_EQ(keyboard.scrolledOctaveIndex(), 10);
    keyboard.scrollToMiddleOctave();
    // The middle block is 4, titled 0.
    EXPECT_EQ(keyboard.scrolledOctaveIndex(), 4);
    EXPECT_EQ(keyboard.octaveButtonTitle(), "0");
}

TEST_F(MusicalKeyboardModelTest, SoundingKeysAndHoldModeShowInTheirProperties) {
    EXPECT_EQ(keyboard.holdSymbol(), "hand.raised");
    keyboard.toggleKeysHeld();
    EXPECT_EQ(keyboard.holdSymbol(), "hand.raised.fill");
    keyboard.noteOn(60);
    const QList<double> opacities = keyboard.keyOpacities();
    ASSERT_EQ(opacities.size(), 128);
    // A sounding key shows at half opacity; the others stay at 1.0.
    EXPECT_EQ(opacities[60], 0.5);
    EXPECT_EQ(opacities[61], 1.0);
    EXPECT_EQ(keyboard.heldNoteList(), QList<int>{60});
}

} // namespace
} // namespace vemo
