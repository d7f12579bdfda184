#include "VemoLibrary/theme/VemoColor.h"

#include "tests/model/QtPrinters.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vemo::test {
namespace {

TEST(VemoColor, ParsesSixDigitsTrimmedInAnyCaseAndFormatsThemBack) {
    struct Case {
        const char* text;
        const char* formatted; // nullptr: does not parse
    } const cases[] = {
        {" ed7931\n", "ED7931"},
        {"ED7931", "ED7931"},
        {"\t000000 ", "000000"},
        {"FFFFFF", "FFFFFF"},
        {"ED79311", nullptr}, // seven digits
        {"", nullptr},
        {"   ", nullptr},
        {"ED79", nullptr},
        // Six characters read like a hexadecimal scanner: digits up to the first other one.
        {"GGGGGG", "000000"},
        {"0X1234", "001234"},
        {"0x1234", "001234"},
        {"12GGGG", "000012"},
    };
    for (const Case& c : cases) {
        const auto color = VemoColor::fromRawValue(QString::fromUtf8(c.text));
        if (c.formatted == nullptr) {
            EXPECT_FALSE(color) << '"' << c.text << '"';
        } else {
            ASSERT_TRUE(color) << '"' << c.text << '"';
            EXPECT_EQ(color->rawValue(), c.formatted) << '"' << c.text << '"';
            EXPECT_EQ(color->colorSpace(), VemoColor::ColorSpace::displayP3);
            EXPECT_EQ(color->alpha(), 1.0);
        }
    }
}

TEST(VemoColor, ATextThatDoesNotParseLeavesTheColourAsItWas) {
    VemoColor color = *VemoColor::fromRawValue("EE7F4A");
    EXPECT_FALSE(color.setRawValue("EE7F4"));
    EXPECT_EQ(color.rawValue(), "EE7F4A");
    EXPECT_TRUE(color.setRawValue("221e2c"));
    EXPECT_EQ(color.rawValue(), "221E2C");
    EXPECT_EQ(VemoColor().rawValue(), "FFFFFF"); // made without arguments: white
}

TEST(VemoColor, LuminanceAndContrastFollowTheContrastGuideline) {
    EXPECT_DOUBLE_EQ(VemoColor::white.luminance(), 1.0);
    EXPECT_DOUBLE_EQ(VemoColor::black.luminance(), 0.0);
    EXPECT_EQ(VemoColor::white.contrastingColor(), VemoColor::black);
    EXPECT_EQ(VemoColor::black.contrastingColor(), VemoColor::white);
    EXPECT_DOUBLE_EQ(VemoColor::white.contrastRatio(VemoColor::black), 21.0);
    EXPECT_DOUBLE_EQ(VemoColor::black.contrastRatio(VemoColor::white), 21.0);
    EXPECT_DOUBLE_EQ(VemoColor::white.contrastRatio(VemoColor::white), 1.0);
    EXPECT_DOUBLE_EQ(VemoColor::white.contrastRatioWithBlack(), 21.0);
    EXPECT_DOUBLE_EQ(VemoColor::black.contrastRatioWithWhite(), 21.0);

    // Greys look the same in both spaces; the two ratios meet near luminance 0.1791, between
    // the greys 75 (white contrasts more) and 76 (black does).
    const VemoColor darker = *VemoColor::fromRawValue("757575");
    const VemoColor lighter = *VemoColor::fromRawValue("767676");
    EXPECT_LT(darker.luminance(), 0.1791);
    EXPECT_GT(lighter.luminance(), 0.1791);
    EXPECT_EQ(darker.contrastingColor(), VemoColor::white);
    EXPECT_EQ(lighter.contrastingColor(), VemoColor::black);
}

TEST(VemoColor, MixingLaysTheTopColourOverTheBaseComponentByComponent) {
    const VemoColor top = *VemoColor::fromRawValue("EE7F4A");
    const VemoColor base = *VemoColor::fromRawValue("221E2C");
    EXPECT_EQ(top.mixColor(1.0, base), top);
    EXPECT_EQ(top.mixColor(0.0, base).components(), base.components());
    EXPECT_EQ(top.mixColor(0.2, base).rawValue(), "4B3132");

    // Alpha is mixed too: over clear the result lets the base through.
    const VemoColor overClear = VemoColor::red.mixColor(0.5, VemoColor::clear);
    EXPECT_DOUBLE_EQ(overClear.alpha(), 0.5);
    EXPECT_DOUBLE_EQ(overClear.components()[0], 0.5);

    // The numbers are mixed as they stand and labelled with the top colour's space.
    const VemoColor sRGBGrey(VemoColor::ColorSpace::sRGB, 0.2, 0.2, 0.2);
    const VemoColor mixed = VemoColor::red.mixColor(0.5, sRGBGrey);
    EXPECT_EQ(mixed.colorSpace(), VemoColor::ColorSpace::displayP3);
    EXPECT_DOUBLE_EQ(mixed.components()[0], 0.6);
    EXPECT_DOUBLE_EQ(mixed.components()[1], 0.1);
}

TEST(VemoColor, DrawsInSRGBAndKeepsItsDigitsThroughADrawingColour) {
    // Greys and white are the same in both spaces.
    EXPECT_EQ(VemoColor::white.toQColor(), QColor(Qt::white));
    EXPECT_EQ(VemoColor::fromRawValue("808080")->toQColor().name(), "#808080");
    // A saturated Display P3 red lies outside sRGB: drawn as the nearest sRGB red.
    const QColor red = VemoColor::red.toQColor();
    EXPECT_EQ(red.red(), 255);
    EXPECT_EQ(red.green(), 0);
    EXPECT_EQ(red.blue(), 0);
    // A P3 colour's sRGB form differs from its digits, but reads back to them.
    for (const char* digits : {"E594E5", "D0A2D3", "EE7F4A", "221E2C", "060807", "F9FAF9"}) {
        const VemoColor color = *VemoColor::fromRawValue(digits);
        const VemoColor back = VemoColor::fromQColor(color.toQColor());
        EXPECT_EQ(back.rawValue(), digits);
        EXPECT_EQ(back.colorSpace(), VemoColor::ColorSpace::displayP3);
    }
    EXPECT_NE(VemoColor::fromRawValue("EE7F4A")->toQColor().name(), "#ee7f4a");
}

} // namespace
} // namespace vemo::test
