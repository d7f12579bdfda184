// The keyboard strip's measures and key table, the touches on its keys and its wheels.

#include "VemoLibrary/screens/MusicalKeyboardLayout.h"
#include "VemoLibrary/screens/MusicalKeyboardModel.h"
#include "VemoLibrary/screens/MusicalKeyboardTouches.h"
#include "VemoLibrary/screens/WheelModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace vemo {
namespace {

// At 100 %: u = 16, t = 44, so a key is 44 × 60 and the strip 2 × 60 + 44 high.
constexpr double u = 16.0;
// So a key is 3.75u = 60 high and the strip 7.5u + t = 164.
constexpr double t = 44.0;

TEST(MusicalKeyboardLayout, HoldsEveryNoteOnceInElevenBlocksEndingAtG) {
    const auto& keys = MusicalKeyboardLayout::keyTable();
    // Indexed by MIDI note, 0 to 127.
    ASSERT_EQ(keys.size(), 128u);
    for (int note = 0; note < 128; ++note) {
        const auto& key = keys[static_cast<std::size_t>(note)];
        ASSERT_EQ(key.note, note);
        const int pitchClass = note % 12;
        // Pitch classes 1, 3, 6, 8 and 10 are black; black keys take row 0, white keys row 1.
        const bool black = pitchClass == 1 || pitchClass == 3 || pitchClass == 6 ||
                           pitchClass == 8 || pitchClass == 10;
        EXPECT_EQ(key.isBlack, black) << note;
        EXPECT_EQ(key.row, black ? 0 : 1) << note;
    }
    // A black key stands over the boundary of its white neighbours.
    const struct {
        int note;
        double column;
    } columns[] = {{0, 0},  {1, 0.5}, {3, 1.5},   {4, 2},    {5, 3},      {6, 3.5}, {10, 5.5},
                   {11, 6}, {60, 35}, {61, 35.5}, {120, 70}, {126, 73.5}, {127, 74}};
    for (const auto& [note, column] : columns)
        EXPECT_EQ(keys[static_cast<std::size_t>(note)].column, column) << note;

    MusicalKeyboardLayout layout;
    EXPECT_EQ(layout.contentWidth(), 75 * t) << "ten blocks of 7 keys and one of 5";
    EXPECT_EQ(layout.keys().size(), 128);
}

TEST(MusicalKeyboardLayout, NamesEveryCByItsOctave) {
    // Only a C gets a label, numbered so that note 0 is octave −2: 60 / 12 − 2 = 3, 120 / 12 − 2 =
    // 8.
    EXPECT_EQ(MusicalKeyboardLayout::keyLabel(0), "C-2");
    EXPECT_EQ(MusicalKeyboardLayout::keyLabel(60), "C3");
    EXPECT_EQ(MusicalKeyboardLayout::keyLabel(120), "C8");
    EXPECT_EQ(MusicalKeyboardLayout::keyLabel(127), "");
    EXPECT_EQ(MusicalKeyboardLayout::keyLabel(61), "");
    MusicalKeyboardLayout layout;
    const QVariantMap c3 = layout.keys()[60].toMap();
    EXPECT_EQ(c3["label"].toString(), "C3");
    EXPECT_EQ(c3["accessibleName"].toString(), "C3 Key");
    // x is column × t; y is one key height (60), the top of the white row.
    EXPECT_EQ(c3["x"].toDouble(), 35 * t);
    EXPECT_EQ(c3["y"].toDouble(), 60.0);
}

TEST(MusicalKeyboardLayout, ShowsWheelsAndVelocityOnlyAboveThirtyUnits) {
    MusicalKeyboardLayout layout;
    EXPECT_EQ(layout.keyWidth(), t);
    // 3.75 × 16 = 60; below it the strip is 164, the total adds 1, the wheel is 156 and the spacer
    // 128 − 88 = 40.
    EXPECT_EQ(layout.keyHeight(), 3.75 * u);
    EXPECT_EQ(layout.stripHeight(), 7.5 * u + t);
    EXPECT_EQ(layout.totalHeight(), 1.0 + 7.5 * u + t);
    EXPECT_EQ(layout.wheelHeight(), 7.0 * u + t);
    EXPECT_EQ(layout.wheelWidthScale(), 1.0);
    EXPECT_EQ(layout.controlRowSpacerWidth(), 8 * u - 88);
    EXPECT_EQ(layout.controlFontSize(), 24.0);
    EXPECT_EQ(layout.keyInset(), 0.25 * u);

    // The threshold is strict: 480 hides the optional controls, 481 shows them.
    layout.setAvailableWidth(30 * u);
    EXPECT_FALSE(layout.showsOptionalControls());
    layout.setAvailableWidth(30 * u + 1);
    EXPECT_TRUE(layout.showsOptionalControls());

    // At u = 8, 64 − 88 = −24 is clamped to 0.
    layout.setUnitLength(8.0); // a small zoom: 8u − 88 would be negative
    EXPECT_EQ(layout.controlRowSpacerWidth(), 0.0);
    layout.setUnitLength(u);
    layout.setExpanded(true);
    EXPECT_EQ(layout.keyWidth(), 2 * t);
    EXPECT_EQ(layout.keyHeight(), 7.5 * u);
    EXPECT_EQ(layout.wheelWidthScale(), 1.45);
    // Expanded, the 88 scales by the wheel's 1.45 to 127.6, leaving 128 − 127.6 = 0.4.
    EXPECT_EQ(layout.controlRowSpacerWidth(), 8 * u - 127.6);
}

TEST(MusicalKeyboardLayout, FindsTheKeyUnderAPointAndNothingInTheGaps) {
    MusicalKeyboardLayout layout;
    // h is 60; row 0 is y 0–60, row 1 y 60–120.
    const double h = layout.keyHeight();
    const struct {
        double x, y;
        int note;
    } cases[] = {
        {35.5 * t, 1.5 * h, 60},  // C3, white row
        {36 * t, 0.5 * h, 61},    // C♯3, over the C–D boundary
        {35.2 * t, 0.5 * h, -1},  // the half gap before C♯
        {37.7 * t, 0.5 * h, -1},  // between D♯ and F♯
        {74.9 * t, 1.5 * h, 127}, // the last key, G
        {75.1 * t, 1.5 * h, -1},  // past the end
        {t, 2 * h, -1},           // below the keys
        {-1, h, -1},
    };
    // As the cases show, a key spans its column up to the next one in its row: C♯3 at 35.5 takes
    // 36t but not 35.2t.
    for (const auto& c : cases) EXPECT_EQ(layout.noteAt(c.x, c.y), c.note) << c.x << ", " << c.y;
}

TEST(MusicalKeyboardLayout, ScrollsTheNamedBlockToTheLeadingEdgeButNotPastTheEnd) {
    MusicalKeyboardLayout layout;
    layout.setKeyAreaWidth(10 * t);
    // Block 4 starts at column 28.
    EXPECT_EQ(layout.scrollX(), 4 * 7 * t) << "block 4 at start";
    layout.setOctaveIndex(0);
    EXPECT_EQ(layout.scrollX(), 0.0);
    layout.setOctaveIndex(10);
    // Block 10 starts at column 70, but 70 + 10 passes 75, so the scroll stops at 75 − 10 = 65.
    EXPECT_EQ(layout.scrollX(), 65 * t) << "the end of the keys at the trailing edge";
    layout.setOctaveIndex(9);
    EXPECT_EQ(layout.scrollX(), 63 * t);
    layout.setOctaveIndex(-1);
    // −1 leaves the last scroll in place.
    EXPECT_EQ(layout.scrollX(), 63 * t) << "no block: the keys stay";
    layout.setOctaveIndex(2);
    layout.setKeyAreaWidth(100 * t);
    // 100t is wider than the 75t of keys, so the scroll stays at 0.
    EXPECT_EQ(layout.scrollX(), 0.0) << "all keys fit";
}

TEST(MusicalKeyboardTouches, ATouchPlaysOnlyTheKeyWhereItStarted) {
    MusicalKeyboardModel keyboard;
    std::vector<std::vector<uint8_t>> sent;
    keyboard.scheduleMIDIEventBlock = [&](int64_t, uint8_t, int64_t, const uint8_t* bytes) {
        sent.push_back({bytes[0], bytes[1]});
    };
    MusicalKeyboardLayout layout;
    MusicalKeyboardTouches touches;
    touches.setModel(&keyboard);
    touches.setLayout(&layout);
    // The middle of the white row.
    const double white = 1.5 * layout.keyHeight();

    touches.touchBegan(1, 35.5 * t, white); // C3
    touches.touchBegan(2, 37.5 * t, white); // E3, a second finger
    // Touch 1 already has a note, so the second began is ignored; so is the second end of touch 1
    // below.
    touches.touchBegan(1, 40.5 * t, white); // the same touch again: still C3's
    touches.touchEnded(2);
    touches.touchEnded(1);
    touches.touchEnded(1);
    touches.touchBegan(3, 35.2 * t, 0.5 * layout.keyHeight()); // a gap: nothing
    touches.touchEnded(3);
    // 0x90 is note on and 0x80 note off; the sender records only the status and note bytes.
    EXPECT_EQ(sent,
              (std::vector<std::vector<uint8_t>>{{0x90, 60}, {0x90, 64}, {0x80, 64}, {0x80, 60}}));
}

/// A wheel at 100 % with the strip's height: track 156 high, thumb travel 156 − 32 = 124.
class WheelModelTest : public ::testing::Test {
protected:
    void make(bool resetsToMiddle) {
        wheel.setHeight(7.0 * u + t);
        wheel.setResetsToMiddle(resetsToMiddle);
        wheel.appear();
        QObject::connect(&wheel, &WheelModel::changed, [this](double v) { reports.push_back(v); });
    }
    static constexpr double travel = 7.0 * u + t - 2.0 * u;

    WheelModel wheel;
    std::vector<double> reports;
};

TEST_F(WheelModelTest, APitchWheelSpringsBackAndATapSendsOneCentre) {
    make(true);
    EXPECT_EQ(wheel.value(), 0.5) << "at rest on appearance, unreported";
    EXPECT_TRUE(reports.empty());
    wheel.press(10, 80);
    EXPECT_TRUE(wheel.isDragging());
    // Press and release at one point: a tap, which reports the centre once.
    wheel.release(10, 80);
    EXPECT_FALSE(wheel.isDragging());
    EXPECT_EQ(reports, std::vector<double>{0.5});

    reports.clear();
    wheel.press(10, 100);
    // Moving up by a quarter of the travel raises the value by 0.25, to 0.75; the later moves stop
    // at 1.0.
    wheel.move(10, 100 - travel / 4);
    wheel.move(10, 100 - travel);
    wheel.move(10, 100 - 2 * travel);
    // The thumb is 30 across, so its centre rest is (156 − 30) / 2 = 63, and 63 − 62 = 1.
    EXPECT_EQ(wheel.thumbY(), (7.0 * u + t - wheel.thumbDiameter()) / 2 - travel / 2)
        << "the thumb at the top of its travel";
    wheel.release(10, 100 - 2 * travel);
    EXPECT_EQ(reports, (std::vector<double>{0.75, 1.0, 1.0, 0.5}))
        << "every move reports, also at the end; the release the centre";
    EXPECT_EQ(wheel.value(), 0.5);
}

TEST_F(WheelModelTest, AModulationWheelStaysAndMovesFromWhereItWas) {
    make(false);
    EXPECT_EQ(wheel.value(), 0.0);
    // The finger starts at the top of the track with the thumb at the bottom: no jump.
    wheel.press(10, 2);
    // The value follows the finger's offset from the press, not its position: half the travel up
    // from 0 gives 0.5.
    wheel.move(10, 2 - travel / 2);
    EXPECT_EQ(wheel.value(), 0.5);
    // A full travel down clamps at 0.
    wheel.move(10, 2 + travel);
    wheel.release(10, 2 + travel);
    EXPECT_EQ(reports, (std::vector<double>{0.5, 0.0, 0.0})) << "the release repeats the value";
    EXPECT_EQ(wheel.value(), 0.0);

    reports.clear();
    wheel.press(10, 50);
    wheel.move(10, 50 - travel * 0.3);
    // cancel ends the drag and repeats the last value, as release does.
    wheel.cancel();
    EXPECT_NEAR(wheel.value(), 0.3, 1e-12);
    ASSERT_EQ(reports.size(), 2u) << "a cancelled drag ends like a release";
    EXPECT_EQ(reports[1], reports[0]);
    EXPECT_FALSE(wheel.isDragging());
}

TEST_F(WheelModelTest, MeasuresScaleWithTheWidth) {
    make(false);
    EXPECT_EQ(wheel.frameWidth(), t);
    EXPECT_EQ(wheel.trackWidth(), 2 * u);
    // 2u − u/8 = 30, with a line of u/8 = 2.
    EXPECT_EQ(wheel.thumbDiameter(), 2 * u - u / 8);
    EXPECT_EQ(wheel.thumbLineWidth(), u / 8);
    wheel.setWidthScale(1.45);
    EXPECT_EQ(wheel.frameWidth(), 1.45 * t);
    // The width scale multiplies frame and track: 1.45 × 44 = 63.8 and 1.45 × 32 = 46.4.
    EXPECT_EQ(wheel.trackWidth(), 2.9 * u);
}

} // namespace
} // namespace vemo
