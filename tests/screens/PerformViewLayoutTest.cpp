// Where the perform strip stands and how its slots sit across the lane area.

#include "VemoLibrary/screens/PerformViewLayout.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

constexpr double u = 16.0;
constexpr double t = 44.0;

TEST(PerformViewLayout, TakesNoHeightWithoutSlotsAndCentresThemInTheLaneArea) {
    PerformViewLayout layout;
    layout.setWindowWidth(1024);
    EXPECT_EQ(layout.height(), 0.0);
    EXPECT_TRUE(layout.slotPositions().isEmpty());

    layout.setSlotCount(1);
    // With no slots the height was 0; one slot makes it 5.625 × 16 + 44 = 134, with a gap of 16 /
    // 8 = 2 above the slot.
    EXPECT_EQ(layout.height(), 5.625 * u + t);
    EXPECT_EQ(layout.topGap(), u / 8);
    EXPECT_LE(layout.topGap() + layout.slotHeight(), layout.height()) << "the slot fits";
    EXPECT_EQ(layout.contentWidth(), 1024.0);
    const double slot = layout.slotWidth();
    // A single slot in the 1024-wide lane area starts at (1024 − slot width) / 2, so the margins
    // on both sides are equal.
    EXPECT_EQ(layout.slotPositions(), QList<double>{(1024.0 - slot) / 2}) << "centred";

    layout.setSlotCount(8);
    // Each slot takes its own width plus 16, so eight slots span 8 × (slot + 16), which must stay
    // at or under 60 × 16 = 960.
    EXPECT_EQ(layout.rowWidth(), 8 * (slot + u));
    EXPECT_LE(layout.rowWidth(), 60 * u) << "eight slots stay within the strip's maximum";
    const QList<double> positions = layout.slotPositions();
    EXPECT_EQ(positions[1] - positions[0], slot + u);

    layout.setSlotCount(1);
    layout.setPresetBrowserVisible(true);
    layout.setPresetBrowserWidth(300);
    // The shown browser takes its 300 from the window: 1024 − 300 = 724.
    EXPECT_EQ(layout.contentWidth(), 724.0) << "the lane area beside the browser";
}

TEST(PerformViewLayout, KeepsTheInsetsAndScrollsWhenTheRowIsWider) {
    PerformViewLayout layout;
    layout.setSlotCount(8);
    layout.setWindowWidth(200);
    const double row = layout.rowWidth();
    // A window of 200 is narrower than the eight-slot row, so the content width becomes the row's
    // width.
    EXPECT_EQ(layout.contentWidth(), row) << "wider than the window: it scrolls";
    EXPECT_EQ(layout.slotPositions().front(), u / 2);

    layout.setWindowWidth(100);
    EXPECT_EQ(layout.contentWidth(), row) << "the lane area is never narrower than 16u";

    layout.setLeadingInset(40);
    layout.setTrailingInset(30);
    // Insets of 40 and 30 replace the default 8 at each end, so the row grows by 32 and 22.
    EXPECT_EQ(layout.rowWidth(), row + (40 - u / 2) + (30 - u / 2));
    EXPECT_EQ(layout.slotPositions().front(), 40.0);
    layout.setPresetBrowserVisible(true);
    // With the browser shown, the leading inset of 40 no longer applies and the first slot is back
    // at 8.
    EXPECT_EQ(layout.slotPositions().front(), u / 2)
        << "the browser's width covers the leading inset";
}

} // namespace
} // namespace vemo
