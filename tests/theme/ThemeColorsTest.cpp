/*
 * Checks how the theme and zoom enums map to their names and numbers, and how RawSettingValue
 * reads them back from stored QVariants. Themes are read only from exact texts, and zooms only
 * from whole numbers equal to one of the four levels.
 */
#include "VemoLibrary/theme/ThemeColors.h"
#include "VemoLibrary/theme/ScreenZoom.h"

#include "tests/model/QtPrinters.h"

#include <gtest/gtest.h>

namespace vemo::test {
namespace {

TEST(ThemeColors, RawValuesNameExactlyOneTheme) {
    const QStringList names{"Vemo 1", "Vemo 2", "Vemo 3", "Vemo 4+", "White", "Custom"};
    ASSERT_EQ(allThemeColors().size(), 6u);
    for (size_t i = 0; i < allThemeColors().size(); ++i) {
        EXPECT_EQ(rawValue(allThemeColors()[i]), names[static_cast<qsizetype>(i)]);
        EXPECT_EQ(themeColors(names[static_cast<qsizetype>(i)]), allThemeColors()[i]);
    }
    // Matching is exact: a change of case, a surrounding space and the missing "+" in "Vemo 4"
    // each fail.
    for (const char* text : {"vemo 1", "Vemo 4", " White", "White ", "custom", ""})
        EXPECT_EQ(themeColors(QString::fromUtf8(text)), std::nullopt) << text;
    EXPECT_EQ(builtInColors(ThemeColors::custom), std::nullopt);
    // Index 2 is the third of the five built-in digit texts, the control foreground in the order
    // ThemeTest uses.
    EXPECT_EQ((*builtInColors(ThemeColors::vemo4))[2], "EE7F4A");
}

TEST(ThemeColors, StoredRawValuesReadOnlyAsTexts) {
    using Stored = RawSettingValue<ThemeColors>;
    EXPECT_EQ(Stored::rawValue(ThemeColors::vemo4), QVariant("Vemo 4+"));
    EXPECT_EQ(Stored::fromRawValue(QVariant("White")), ThemeColors::white);
    EXPECT_EQ(Stored::fromRawValue(QVariant("Vemo 4")), std::nullopt);
    EXPECT_EQ(Stored::fromRawValue(QVariant(4.0)), std::nullopt);
    // A list holding a valid name still fails; only a plain text is read.
    EXPECT_EQ(Stored::fromRawValue(QVariant(QVariantList{"White"})), std::nullopt);
}

TEST(ScreenZoom, FourLevelsByPercentage) {
    const int percentages[] = {75, 100, 125, 150};
    const QStringList names{"75%", "100%", "125%", "150%"};
    ASSERT_EQ(allScreenZooms().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(rawValue(allScreenZooms()[i]), percentages[i]);
        EXPECT_EQ(displayName(allScreenZooms()[i]), names[static_cast<qsizetype>(i)]);
        EXPECT_EQ(screenZoom(percentages[i]), allScreenZooms()[i]);
    }
    // Values between or beyond the levels give nullopt rather than a nearest level.
    for (int64_t other : {0, 110, -100, 50, 175}) EXPECT_EQ(screenZoom(other), std::nullopt);

    using Stored = RawSettingValue<ScreenZoom>;
    EXPECT_EQ(Stored::fromRawValue(QVariant(125.0)), ScreenZoom::zoom125); // JSON numbers
    EXPECT_EQ(Stored::fromRawValue(QVariant(110.0)), std::nullopt);
    // A double must be whole and equal to a level, so 100.5 fails, and so does the text "100".
    EXPECT_EQ(Stored::fromRawValue(QVariant(100.5)), std::nullopt);
    EXPECT_EQ(Stored::fromRawValue(QVariant("100")), std::nullopt);
}

} // namespace
} // namespace vemo::test
