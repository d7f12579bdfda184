// The toolbar's arrangement for the window's width and the theme, and where popovers go.

#include "VemoLibrary/controls/PopoverPlacement.h"
#include "VemoLibrary/main/ToolbarLayout.h"
#include "VemoLibrary/theme/Theme.h"
#include "tests/settings/TemporarySettings.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

// The layout turns compact below 660 wide at 100% zoom (15 × 44). The threshold scales with zoom:
// 990 at 150% and 495 at 75%. Each case sets the zoom and refreshes the theme's layout metrics
// before a new layout is built.
TEST(ToolbarLayout, TwoRowsBelowFifteenTouchTargetsOfWidth) {
    test::TemporarySettings settings;
    Theme theme(nullptr);
    const struct {
        ScreenZoom zoom;
        double width;
        bool compact;
    } cases[] = {
        {ScreenZoom::zoom100, 659, true},  {ScreenZoom::zoom100, 660, false},
        {ScreenZoom::zoom150, 989, true},  {ScreenZoom::zoom150, 990, false},
        {ScreenZoom::zoom75, 494, true},   {ScreenZoom::zoom75, 495, false},
    };
    for (const auto& c : cases) {
        theme.setSelectedZoom(c.zoom);
        theme.updateLayoutMetrics();
        ToolbarLayout layout;
        layout.setTheme(&theme);
        layout.setWindowSize({c.width, 800});
        EXPECT_EQ(layout.isCompact(), c.compact) << c.width;
    }
}

// At 400 wide the layout uses two rows, and settings end the second row until lab modules exist,
// when they move to the first. At 800 wide there is one row, and the flag is false.
TEST(ToolbarLayout, InTwoRowsTheLabButtonTakesTheSettingsButtonsPlace) {
    test::TemporarySettings settings;
    Theme theme(nullptr);
    ToolbarLayout layout;
    layout.setTheme(&theme);
    layout.setWindowSize({400, 800});
    EXPECT_FALSE(layout.isSettingsInFirstRow()) << "settings end the second row";
    layout.setHasLabModules(true);
    EXPECT_TRUE(layout.isSettingsInFirstRow());
    layout.setWindowSize({800, 800});
    EXPECT_FALSE(layout.isSettingsInFirstRow()) << "one row";

    // The fixed metrics use the default theme. The settings popover's minimum size follows the
    // window: width 320 drops to the window's 300, and height 672 falls to 104, then to 0 as the
    // window shortens.
    EXPECT_EQ(layout.polyphonyWidth(), 99.0);
    EXPECT_EQ(layout.buttonGap(), 11.0);
    EXPECT_EQ(layout.compactLeadingGap(), 4.0);
    EXPECT_EQ(layout.appIconWidth(), theme.topBarHeight() + 8.0);
    EXPECT_EQ(layout.settingsMinimumWidth(), 320.0);
    EXPECT_EQ(layout.settingsMinimumHeight(), 672.0);
    layout.setWindowSize({300, 200});
    EXPECT_EQ(layout.settingsMinimumWidth(), 300.0);
    EXPECT_EQ(layout.settingsMinimumHeight(), 104.0);
    layout.setWindowSize({300, 50});
    EXPECT_EQ(layout.settingsMinimumHeight(), 0.0);
}

// setSelectedTheme alone is not checked. Each case applies the theme before reading the symbol.
TEST(ToolbarLayout, TheKeyboardSymbolFollowsTheColourScheme) {
    test::TemporarySettings settings;
    Theme theme(nullptr);
    ToolbarLayout layout;
    layout.setTheme(&theme);
    theme.setSelectedTheme(ThemeColors::white);
    theme.applySelectedTheme();
    EXPECT_EQ(layout.keyboardSymbol(), "pianokeys");
    theme.setSelectedTheme(ThemeColors::vemo4);
    theme.applySelectedTheme();
    EXPECT_EQ(layout.keyboardSymbol(), "pianokeys.inverse");
}

// The anchor's bottom, 10 + 46 = 56, sets y. The anchor's centre, 300 + 22 = 322, minus half the
// 320 content width gives x = 162. The arrow sits 160 into the content, and height 210 is 10 more
// than the content's 200.
TEST(PopoverPlacement, APopoverHangsBelowItsAnchorInsideTheWindow) {
    PopoverPlacement placement;
    placement.setWindowSize({700, 500});
    placement.setContentSize({320, 200});
    placement.setAnchorRect({300, 10, 44, 46});
    EXPECT_EQ(placement.y(), 56.0);
    EXPECT_EQ(placement.x(), 322.0 - 160.0);
    EXPECT_EQ(placement.arrowX(), 160.0);
    EXPECT_EQ(placement.height(), 210.0);

    // The centre at 672 would overrun, so x is held 8 from the window's right edge, at 372. The
    // arrow lands at 300, which is 20 short of the content's width.
    placement.setAnchorRect({650, 10, 44, 46}); // at the trailing edge
    EXPECT_EQ(placement.x(), 700.0 - 8.0 - 320.0);
    EXPECT_EQ(placement.arrowX(), 320.0 - 20.0) << "the arrow stays off the corner";

    // Content 900 tall is capped to the room below the anchor, less 8: 500 − 56 − 8 = 436.
    placement.setContentSize({320, 900});
    EXPECT_EQ(placement.height(), 500.0 - 56.0 - 8.0) << "no taller than the room below";
}

} // namespace
} // namespace vemo
