/*
 * Tests the settings screen's logic: the support mail body, locale-aware tempo formatting,
 * behaviour without app settings, and the link accent's distance from a theme's title colour. It
 * also covers UrlOpener lookup per QML engine, the theme designer's colour picker, and an animated
 * theme change. Tests that touch settings hold a TemporarySettings and read back what was written
 * through it. Tests that change the default locale set it back to the system locale before ending.
 */
#include "VemoLibrary/theme/SettingsViewModel.h"
#include "VemoLibrary/theme/Theme.h"
#include "VemoLibrary/theme/ThemeColorPicker.h"
#include "VemoLibrary/theme/UrlOpener.h"
#include "tests/model/QtPrinters.h"
#include "tests/settings/TemporarySettings.h"

#include <QGuiApplication>
#include <QLocale>
#include <QQmlEngine>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace vemo::test {
namespace {

// ---- Settings screen --------------------------------------------------------------------------

TEST(SettingsViewModel, TheMailBodyNamesTheVersionOrIsNone) {
    // The version is placed after two empty lines and the app name.
    EXPECT_EQ(SettingsViewModel::mailBody(QStringLiteral("5.2 (310)")),
              QStringLiteral("\n\nVemo v5.2 (310)"));
    // Without a version there is no body at all.
    EXPECT_EQ(SettingsViewModel::mailBody(std::nullopt), std::nullopt);
}

TEST(SettingsViewModel, TheTempoFollowsTheLocalesDecimalSeparator) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const NumberFormatter& formatter = SettingsViewModel::tempoFormatter();
    // German uses a decimal comma with at most three decimals: 97.1234 rounds to 97,123, and a
    // whole number shows none.
    EXPECT_EQ(formatter.string(97.1234), "97,123");
    EXPECT_EQ(formatter.string(120), "120");
    EXPECT_EQ(formatter.number(u"98,5"), 98.5);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Rounds up at the third decimal: 97.1236 becomes 97.124.
    EXPECT_EQ(formatter.string(97.1236), "97.124");
    EXPECT_EQ(formatter.number(u"98.5"), 98.5);
    EXPECT_EQ(formatter.number(u"fast"), std::nullopt);
    // Resets the process-wide default so later tests are not affected by the locale.
    QLocale::setDefault(QLocale::system());
}

TEST(SettingsViewModel, WithoutSettingsNothingIsAppliedAndTheTempoStays) {
    TemporarySettings settings;
    SettingsViewModel model;
    EXPECT_FALSE(model.isApp());
    EXPECT_EQ(model.sampleRateText(), "");
    model.submitTempo("300");
    // The tempo changes in the model but is not written to the settings store.
    EXPECT_EQ(model.tempo(), 300.0);
    EXPECT_FALSE(settings.settings().object("AppSetting.tempo"));
}

// The rows that act take the platform's link blue for the scheme, unless the title colour of a
// custom theme lies near it: then its orange.
TEST(SettingsViewModel, TheLinkAccentStaysClearOfTheTitleColour) {
    using Scheme = Theme::ColorScheme;
    // A near-black title is far from blue, so the light scheme's blue is used.
    EXPECT_EQ(SettingsViewModel::linkAccent(Scheme::light, QColor(0x14, 0x14, 0x14)),
              QColor(0x00, 0x7A, 0xFF));
    EXPECT_EQ(SettingsViewModel::linkAccent(Scheme::dark, QColor(0xED, 0x79, 0x31)),
              QColor(0x0A, 0x84, 0xFF));
    // A bluish title colour switches the accent to the scheme's orange.
    EXPECT_EQ(SettingsViewModel::linkAccent(Scheme::light, QColor(0x10, 0x70, 0xF0)),
              QColor(0xFF, 0x95, 0x00));
    EXPECT_EQ(SettingsViewModel::linkAccent(Scheme::dark, QColor(0x30, 0x90, 0xE0)),
              QColor(0xFF, 0x9F, 0x0A));

    TemporarySettings settings;
    Theme theme(nullptr);
    SettingsViewModel model;
    model.setTheme(&theme);
    for (const ThemeColors colors : allThemeColors()) {
        SCOPED_TRACE(rawValue(colors).toStdString());
        theme.setSelectedTheme(colors);
        theme.applySelectedTheme();
        const QColor accent = model.linkAccent();
        const QColor title = theme.property("parameterTitle").value<QColor>();
        // The distance in the unit RGB cube must be at least √3/3 ≈ 0.577, a third of the cube's
        // diagonal.
        EXPECT_GE(std::hypot(accent.redF() - title.redF(), accent.greenF() - title.greenF(),
                             accent.blueF() - title.blueF()),
                  std::sqrt(3.0) / 3.0);
    }
}

// ---- URL opener -------------------------------------------------------------------------------

TEST(UrlOpener, AnEngineKeepsTheOpenerGivenToItAndHandsOnValidURLsOnly) {
    QQmlEngine engine;
    QList<QUrl> opened;
    // The opener is parented to the engine; its callback records what it is handed.
    auto* opener = new UrlOpener(&engine, [&opened](const QUrl& url) {
        opened.append(url);
        return true;
    });
    EXPECT_EQ(UrlOpener::of(&engine), opener);
    EXPECT_TRUE(opener->openUrl(QUrl("https://example.com/a")));
    // An empty URL is rejected before it reaches the callback.
    EXPECT_FALSE(opener->openUrl(QUrl()));
    EXPECT_EQ(opened, QList<QUrl>{QUrl("https://example.com/a")});

    QQmlEngine other;
    // An engine with no opener gets one made on first use, reused afterwards and owned by that
    // engine.
    UrlOpener* made = UrlOpener::of(&other);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(UrlOpener::of(&other), made);
    EXPECT_EQ(made->parent(), &other);
}

// ---- Theme designer's picker and the theme's colour moves -------------------------------------

class ColorPicking : public ::testing::Test {
protected:
    ColorPicking() {
        // The custom theme is selected so that picks are stored under the custom theme's keys.
        theme.setSelectedTheme(ThemeColors::custom);
        theme.applySelectedTheme();
        picker.setTheme(&theme);
        picker.setColorName("controlForeground");
    }

    TemporarySettings settings;
    Theme theme{nullptr};
    ThemeColorPicker picker;
};

TEST_F(ColorPicking, APickIsOpaqueAndStoredWithTheCustomTheme) {
    // Quarter alpha is given, but the pick is stored fully opaque.
    picker.pickColor(QColor::fromRgbF(1.0f, 0.5f, 0.0f, 0.25f));
    EXPECT_EQ(theme.controlForeground().alpha(), 1.0);
    EXPECT_EQ(picker.color().alphaF(), 1.0f);
    EXPECT_EQ(settings.settings().object("ColorSettings.Theme.Custom.ControlForeground"),
              QVariant(theme.controlForeground().rawValue()));
    const QColor shown = theme.controlForeground().toQColor();
    EXPECT_NEAR(shown.redF(), 1.0, 0.01);
    EXPECT_NEAR(shown.greenF(), 0.5, 0.01);
    EXPECT_NEAR(shown.blueF(), 0.0, 0.01);
}

TEST_F(ColorPicking, TheMarksKeepTheirHueThroughGreysAndFollowOtherChanges) {
    picker.setHsv(0.6, 1.0, 1.0);
    // Down to grey and black and back: the hue stays where the finger left it.
    picker.pickSaturationBrightness(0, 50, 100, 100);
    EXPECT_NEAR(picker.hue(), 0.6, 1e-3);
    // Full saturation at zero brightness gives black, so the stored colour is "000000".
    picker.pickSaturationBrightness(100, 100, 100, 100);
    EXPECT_NEAR(picker.hue(), 0.6, 1e-3);
    EXPECT_NEAR(picker.saturation(), 1.0, 1e-3);
    EXPECT_EQ(theme.controlForeground().rawValue(), "000000");
    // 25 of 100 gives hue 0.25; the colour stays black because its brightness is still zero.
    picker.pickHue(25, 100);
    EXPECT_NEAR(picker.hue(), 0.25, 1e-3);
    EXPECT_EQ(theme.controlForeground().rawValue(), "000000");

    // A colour set elsewhere (a paste) moves the marks.
    theme.setControlForeground(VemoColor::fromQColor(QColor::fromHsvF(0.5f, 0.5f, 0.5f)));
    EXPECT_NEAR(picker.hue(), 0.5, 0.01);
    EXPECT_NEAR(picker.saturation(), 0.5, 0.01);
    EXPECT_NEAR(picker.brightness(), 0.5, 0.01);
}

TEST(ThemeColorMove, DrawnColoursMoveToTheNewThemeWhileTheModelChangesAtOnce) {
    TemporarySettings settings;
    Theme theme(nullptr);
    const QColor darkBackground = theme.property("background").value<QColor>();
    // The closure changes the model; the drawn colours then move over 0.35 s.
    theme.animateColorChange(AnimationCurve::easeInOut(0.35), [&theme] {
        theme.setSelectedTheme(ThemeColors::white);
        theme.applySelectedTheme();
    });
    EXPECT_EQ(theme.background().rawValue(), "F9FAF9");
    EXPECT_EQ(theme.colorScheme(), Theme::ColorScheme::light);
    EXPECT_EQ(settings.settings().object("ColorSettings.Theme.Vemo4"), QVariant("White"));
    EXPECT_TRUE(theme.isAnimatingColors());
    // The drawn background still shows the old colour while the model already holds the new one.
    EXPECT_EQ(theme.property("background").value<QColor>(), darkBackground);
    // Waits for the animation to end, after which drawn and model colours agree.
    EXPECT_TRUE(QTest::qWaitFor([&theme] { return !theme.isAnimatingColors(); }));
    EXPECT_EQ(theme.property("background").value<QColor>(), theme.background().toQColor());
}

} // namespace
} // namespace vemo::test
