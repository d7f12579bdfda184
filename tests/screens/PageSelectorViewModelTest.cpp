// The page selector's strip: shown pages, their widths and the highlight.

#include "VemoLibrary/screens/PageSelectorViewModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace vemo {
namespace {

constexpr double u = 16.0;

// Returns the indices of the pages shown.
QList<int> shownIndices(const PageSelectorViewModel& selector) {
    return selector.shownIndices();
}

/// Three pages across 12u.
class PageSelectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        selector.setTitles({"Modulator", "Shape", "Targets"});
        selector.setWidth(12 * u);
    }
    PageSelectorViewModel selector;
};

TEST_F(PageSelectorTest, PagesShareTheWidthAndTheHighlightStandsUnderTheSelectedOne) {
    // 12u shared by three pages is 4u each.
    EXPECT_EQ(selector.itemWidth(), 4 * u);
    EXPECT_EQ(selector.stripHeight(), 1.25 * u);
    EXPECT_EQ(selector.buttonHeight(), 44.0);
    EXPECT_EQ(selector.fontSize(), 15.0);
    selector.setSelectedIndex(2);
    EXPECT_TRUE(selector.isHighlightVisible());
    // The highlight stands at the selected index times the item width: 2 × 4u.
    EXPECT_EQ(selector.highlightX(), 8 * u);
    const QVariantList items = selector.shownItems();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[1].toMap()["x"].toDouble(), 4 * u);
    EXPECT_EQ(items[2].toMap()["title"].toString(), "Targets");
    EXPECT_TRUE(items[2].toMap()["isSelected"].toBool());
    EXPECT_FALSE(items[0].toMap()["isSelected"].toBool());

    selector.setZoomScalingFactor(1.5);
    selector.setUnitLength(24);
    EXPECT_EQ(selector.fontSize(), 22.5);
    // 15 × 1.5 = 22.5, and 1.25 × 24 = 30.
    EXPECT_EQ(selector.stripHeight(), 30.0);
}

TEST_F(PageSelectorTest, APageHiddenOnSelectLeavesTheOthersTheWholeWidth) {
    selector.setHiddenIndex(0);
    selector.setSelectedIndex(1);
    // The hidden index goes only while it is selected.
    EXPECT_EQ(shownIndices(selector), (QList<int>{0, 1, 2})) << "not selected: shown";
    EXPECT_EQ(selector.highlightX(), 4 * u);

    selector.setSelectedIndex(0);
    EXPECT_EQ(shownIndices(selector), (QList<int>{1, 2}));
    // Two pages left in 12u take 6u each, with page 2 at 6u.
    EXPECT_EQ(selector.itemWidth(), 6 * u);
    // The selected page is not shown, so no highlight.
    EXPECT_FALSE(selector.isHighlightVisible());
    EXPECT_EQ(selector.shownItems()[1].toMap()["x"].toDouble(), 6 * u);

    selector.setTitles({"Only"});
    // The only page is the hidden selected one, so the width falls to 0.
    EXPECT_FALSE(selector.hasShownItems()) << "nothing left to show";
    EXPECT_EQ(selector.itemWidth(), 0.0);
    EXPECT_FALSE(selector.isHighlightVisible());
}

TEST_F(PageSelectorTest, ATapSelectsItsPageAndTellsTheCaller) {
    QSignalSpy selected(&selector, &PageSelectorViewModel::pageSelected);
    selector.select(1);
    selector.select(1);
    selector.select(3);
    EXPECT_EQ(selector.selectedIndex(), 1);
    // Each valid select emits, a repeat too; index 3 is out of range and neither selects nor
    // emits.
    ASSERT_EQ(selected.count(), 2) << "the same page again is written again; 3 is no page";
    EXPECT_EQ(selected[0][0].toInt(), 1);
}

} // namespace
} // namespace vemo
