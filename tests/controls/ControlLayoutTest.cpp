// Where the parts of the labels, pop-up lists and sliders with buttons stand, at the theme's
// standard measures (u = 16, touch target 44) unless a case says otherwise.

#include "VemoLibrary/controls/ButtonOutlineGeometry.h"
#include "VemoLibrary/controls/ParameterSliderWithButtonGeometry.h"
#include "VemoLibrary/controls/VemoPopUpListGeometry.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

// Compares each side with EXPECT_DOUBLE_EQ, which tolerates rounding, and names the coordinate
// that failed.
void expectRect(const QRectF& actual, const QRectF& expected) {
    EXPECT_DOUBLE_EQ(actual.x(), expected.x()) << "x";
    EXPECT_DOUBLE_EQ(actual.y(), expected.y()) << "y";
    EXPECT_DOUBLE_EQ(actual.width(), expected.width()) << "width";
    EXPECT_DOUBLE_EQ(actual.height(), expected.height()) << "height";
}

TEST(ParameterSliderWithButtonGeometry, ArrangesButtonAndControl) {
    struct Case {
        const char* layout;
        const char* type;
        // An empty QVariant leaves the default spacing in place; a number replaces it.
        QVariant spacing;
        QSizeF size;
        QRectF button;
        QRectF slider;
    };
    // The horizontal leading case is 80 + 4 + 160 = 244 wide, a quarter unit between the parts.
    // The other default cases leave no gap: 48 + 80 = 128 trailing. A spacing of 10 gives 138.
    // Stacked parts are centred across: (80 − 48) / 2 = 16 and (80 − 62) / 2 = 9, with heights 44
    // + 44 = 88 and 44 + 62 = 106. Side by side, the button is centred in the taller slider: (62 −
    // 44) / 2 = 9 and (160 − 44) / 2 = 58.
    const Case cases[] = {
        // A horizontal slider keeps a quarter unit from its button by default.
        {"leading", "horizontal", {}, {244, 44}, {0, 0, 80, 44}, {84, 0, 160, 44}},
        {"trailing", "smallDial", {}, {128, 44}, {48, 0, 80, 44}, {0, 0, 48, 44}},
        {"trailing", "smallDial", 10.0, {138, 44}, {58, 0, 80, 44}, {0, 0, 48, 44}},
        // Stacked, the spacing is not used.
        {"top", "smallDial", 10.0, {80, 88}, {0, 0, 80, 44}, {16, 44, 48, 44}},
        {"top", "dial", {}, {80, 106}, {0, 0, 80, 44}, {9, 44, 62, 62}},
        {"leading", "dial", {}, {142, 62}, {0, 9, 80, 44}, {80, 0, 62, 62}},
        {"leading", "vertical", {}, {124, 160}, {0, 58, 80, 44}, {80, 0, 44, 160}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " " + c.type);
        ParameterSliderWithButtonGeometry geometry;
        geometry.setLayout(c.layout);
        geometry.setSliderTypeName(c.type);
        geometry.setSpacing(c.spacing);
        EXPECT_EQ(QSizeF(geometry.width(), geometry.height()), c.size);
        expectRect(geometry.buttonRect(), c.button);
        expectRect(geometry.sliderRect(), c.slider);
    }

    ParameterSliderWithButtonGeometry geometry;
    geometry.setLabelWidth(100);
    geometry.setSliderLength(200);
    geometry.setUnitLength(24); // 150 %
    geometry.setTouchTarget(66);
    // A unit of 24 makes the quarter-unit gap 6, and the height follows the touch target.
    EXPECT_EQ(geometry.width(), 100 + 6 + 200);
    EXPECT_EQ(geometry.height(), 66);
}

TEST(VemoPopUpListGeometry, PlacesTitleButtonAndCapsuleInEachLayout) {
    struct Case {
        const char* layout;
        QSizeF size;
        QRectF title;
        int alignment;
        QRectF button;
    };
    // Side by side, the 16-high title is centred in the 44-high row at (44 − 16) / 2 = 14. A gap
    // of 10 puts the button at 64 + 10 = 74 for leading and the title at 112 + 10 = 122 for
    // trailing. The top layout is 64 high, four units, and its title ends at 21, where the button
    // begins.
    const Case cases[] = {
        {"noTitle", {96, 44}, {}, Qt::AlignHCenter, {0, 0, 96, 44}},
        // The title stands on the lower edge of a half touch target; title and button are
        // centred together in four units.
        {"top", {96, 64}, {0, 5, 96, 16}, Qt::AlignHCenter, {0, 21, 96, 44}},
        {"leading", {64 + 10 + 112, 44}, {0, 14, 64, 16}, Qt::AlignRight, {74, 0, 112, 44}},
        {"trailing", {112 + 10 + 64, 44}, {122, 14, 64, 16}, Qt::AlignLeft, {0, 0, 112, 44}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        VemoPopUpListGeometry geometry;
        geometry.setLayout(c.layout);
        geometry.setWidth(96);
        geometry.setTitleWidth(64);
        geometry.setButtonWidth(112);
        EXPECT_EQ(geometry.hasTitle(), std::string(c.layout) != "noTitle");
        EXPECT_EQ(QSizeF(geometry.viewWidth(), geometry.viewHeight()), c.size);
        expectRect(geometry.titleRect(), c.title);
        EXPECT_EQ(geometry.titleAlignment(), c.alignment);
        expectRect(geometry.buttonRect(), c.button);
        // The 24-high capsule is centred in the 44-high button at (44 − 24) / 2 = 10, and its
        // radius is half its height.
        expectRect(geometry.capsuleRect(), {0, 10, c.button.width(), 24});
        EXPECT_EQ(geometry.capsuleRadius(), 12.0);
        EXPECT_EQ(geometry.labelSpacing(), 4.0);
        // The text width leaves 4 + 4 + 16 of the button: 96 gives 72 and 112 gives 88.
        EXPECT_EQ(geometry.maximumTextWidth(), c.button.width() - 4 - 4 - 16);
    }

    // A title width of 0 keeps the spacing; a capsule of its own height stays centred.
    VemoPopUpListGeometry geometry;
    geometry.setLayout("leading");
    geometry.setButtonWidth(100);
    geometry.setCapsuleHeight(30);
    // With a title width of 0 the 10-point gap still comes before the button.
    expectRect(geometry.buttonRect(), {10, 0, 100, 44});
    // A 30-high capsule is centred at (44 − 30) / 2 = 7.
    expectRect(geometry.capsuleRect(), {0, 7, 100, 30});
    geometry.setLayout("sideways"); // not a layout
    // An unknown layout name is ignored and the previous layout stays.
    EXPECT_EQ(geometry.layout(), "leading");
}

TEST(ButtonOutlineGeometry, IsThreeUnitsHighWithAnOutlineOfOneAndThreeQuarters) {
    ButtonOutlineGeometry geometry;
    geometry.setButtonWidth(80);
    // Three units of 16 make 48. The outline is 28 high, 1.75 units, at (48 − 28) / 2 = 10, and is
    // inset by 1 on each side, so 80 − 2 = 78 wide.
    EXPECT_EQ(geometry.height(), 48.0);
    expectRect(geometry.outlineRect(), {1, 10, 78, 28});
    EXPECT_EQ(geometry.cornerRadius(), 8.0);
    EXPECT_EQ(geometry.lineWidth(), 1.0);
    geometry.setUnitLength(12); // 75 %
    EXPECT_EQ(geometry.height(), 36.0);
    // At a unit of 12 everything scales by 0.75: 3 × 12 = 36 high, an outline of 21 at (36 − 21) /
    // 2 = 7.5, and an inset of 0.75 leaving 80 − 1.5 = 78.5.
    expectRect(geometry.outlineRect(), {0.75, 7.5, 78.5, 21});
}

} // namespace
} // namespace vemo
