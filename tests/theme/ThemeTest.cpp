/*
 * Tests Theme over a temporary store. An empty store gives the default selections, and a selected
 * zoom scales every measure and font once updateLayoutMetrics runs. An applied colour theme gives
 * five base colours, from which the scheme and the derived colours are worked out. Copy and paste
 * carry those five colours through the clipboard as text. Edits to a built-in theme show but are
 * not stored, while edits to the custom theme write one key per changed colour and take effect at
 * once. Each operation should send one changed signal, and the Animation curves and constants are
 * checked at the end.
 */
#include "VemoLibrary/theme/Theme.h"

#include "VemoLibrary/theme/Animation.h"
#include "VemoLibrary/theme/InterfaceFonts.h"
#include "tests/model/QtPrinters.h"
#include "tests/settings/TemporarySettings.h"

#include <QClipboard>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace vemo::test {
namespace {

const QString themeKey = QStringLiteral("ColorSettings.Theme.Vemo4");
const QString zoomKey = QStringLiteral("Theme.Zoom");
// The keys follow the order in which themeText and debugDescription list the colours:
// parameterTitle, parameterValue, controlForeground, controlBackground, background.
const QStringList customKeys{
    "ColorSettings.Theme.Custom.ParameterTitle", "ColorSettings.Theme.Custom.ParameterValue",
    "ColorSettings.Theme.Custom.ControlForeground", "ColorSettings.Theme.Custom.ControlBackground",
    "ColorSettings.Theme.Custom.Background"};

/// A theme over a store of its own, with the clipboard as the pasteboard (the test program
/// installs it).
class ThemeTest : public ::testing::Test {
protected:
    SettingsStore& store() { return settings.settings(); }
    std::optional<QVariant> stored(const QString& key) { return store().object(key); }
    QStringList storedCustomColors() {
        QStringList texts;
        // A "-" stands for a key the store does not hold, so an untouched custom theme reads as
        // five dashes.
        for (const QString& key : customKeys) texts.append(stored(key).value_or("-").toString());
        return texts;
    }
    static void putOnClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }
    static QString clipboardText() { return QGuiApplication::clipboard()->text(); }

    /// A theme with that selection made and applied.
    std::unique_ptr<Theme> themeWith(ThemeColors selection) {
        auto theme = std::make_unique<Theme>(nullptr);
        // Selecting alone does not replace the colours; the apply step does, and applying again
        // undoes edits, as WithABuiltInThemeEditsShowButStoreNothing shows.
        theme->setSelectedTheme(selection);
        theme->applySelectedTheme();
        return theme;
    }

    TemporarySettings settings;
};

TEST_F(ThemeTest, AnEmptyStoreGivesTheDefaultsAndStaysEmpty) {
    // Construction only reads: the defaults vemo4 and 100% come from absent keys, and the check on
    // the file below shows nothing was written.
    Theme theme(nullptr);
    EXPECT_EQ(theme.selectedTheme(), ThemeColors::vemo4);
    EXPECT_EQ(theme.selectedZoom(), ScreenZoom::zoom100);
    EXPECT_EQ(theme.osScalingFactor(), 1.0);
    EXPECT_EQ(theme.zoomScalingFactor(), 1.0);
    EXPECT_EQ(theme.unitLength(), 16.0);
    EXPECT_EQ(theme.touchTarget(), 44.0);
    EXPECT_EQ(theme.topBarHeight(), 46.0);
    EXPECT_EQ(theme.moduleHeight(), 288.0);
    EXPECT_EQ(theme.presetSelectorWidth(), 224.0);
    EXPECT_EQ(theme.colorScheme(), Theme::ColorScheme::dark);
    // A dark scheme gives 2 and 1 here; TheSchemeIsLightOnlyForTheWhiteBackground expects the pair
    // swapped for light.
    EXPECT_EQ(static_cast<int>(theme.userInterfaceStyle()), 2);
    EXPECT_EQ(static_cast<int>(theme.keyboardAppearance()), 1);
    EXPECT_EQ(theme.themeText(), "E594E5\nD0A2D3\nEE7F4A\n221E2C\n060807");
    EXPECT_FALSE(QFile::exists(store().filePath())) << "nothing is written";
}

TEST_F(ThemeTest, StoredChoicesThatNameNothingFallBackAndStayStored) {
    // Neither stored value names a member, since "Vemo 4" lacks the "+" and 110 is no level.
    store().set(QString("Vemo 4"), themeKey);
    store().set(110, zoomKey);
    Theme theme(nullptr);
    EXPECT_EQ(theme.selectedTheme(), ThemeColors::vemo4);
    EXPECT_EQ(theme.selectedZoom(), ScreenZoom::zoom100);
    EXPECT_EQ(theme.unitLength(), 16.0);
    // Choices that name nothing fall back in memory but stay in the store as written.
    EXPECT_EQ(stored(themeKey), QVariant("Vemo 4"));
    // The integer 110 reads back from the store as 110.0.
    EXPECT_EQ(stored(zoomKey), QVariant(110.0));

    store().set(QString("White"), themeKey);
    store().set(75, zoomKey);
    Theme again(nullptr);
    EXPECT_EQ(again.selectedTheme(), ThemeColors::white);
    // A valid 75% reaches a new theme: unitLength 16 × 0.75 = 12.
    EXPECT_EQ(again.unitLength(), 12.0);
}

TEST_F(ThemeTest, EveryMeasureScalesWithTheZoom) {
    struct Row {
        double (Theme::*measure)() const;
        const char* name;
        double at75, at100, at125, at150;
    } const rows[] = {
        {&Theme::unitLength, "unitLength", 12, 16, 20, 24},
        {&Theme::touchTarget, "touchTarget", 33, 44, 55, 66},
        {&Theme::moduleHeight, "moduleHeight", 216, 288, 360, 432},
        {&Theme::performViewMaximumWidth, "performViewMaximumWidth", 720, 960, 1200, 1440},
        {&Theme::topBarHeight, "topBarHeight", 35, 46, 57, 68},
        {&Theme::presetSelectorWidth, "presetSelectorWidth", 168, 224, 280, 336},
        {&Theme::normalHandleWidth, "normalHandleWidth", 18, 24, 30, 36},
        {&Theme::mediumHandleWidth, "mediumHandleWidth", 6, 8, 10, 12},
        {&Theme::smallHandleWidth, "smallHandleWidth", 4.5, 6, 7.5, 9},
        {&Theme::commonCornerRadius, "commonCornerRadius", 6, 8, 10, 12},
        {&Theme::thinLineThickness, "thinLineThickness", 0.75, 1, 1.25, 1.5},
        {&Theme::thickLineThickness, "thickLineThickness", 1.5, 2, 2.5, 3},
        {&Theme::zoomScalingFactor, "zoomScalingFactor", 0.75, 1, 1.25, 1.5},
        {&Theme::osScalingFactor, "osScalingFactor", 1, 1, 1, 1},
    };
    Theme theme(nullptr);
    QSignalSpy changes(&theme, &Theme::changed);
    // The level index picks the expected column, which relies on allScreenZooms listing 75, 100,
    // 125 and 150 in that order.
    for (size_t level = 0; level < allScreenZooms().size(); ++level) {
        const ScreenZoom zoom = allScreenZooms()[level];
        theme.setSelectedZoom(zoom);
        // Measures are read only after both the selection and the layout update.
        theme.updateLayoutMetrics();
        for (const Row& row : rows) {
            const double expected[] = {row.at75, row.at100, row.at125, row.at150};
            EXPECT_DOUBLE_EQ((theme.*row.measure)(), expected[level])
                << row.name << " at " << rawValue(zoom) << "%";
        }
    }
    // The last selection, 150%, is what the store holds.
    EXPECT_EQ(stored(zoomKey), QVariant(150.0));
    // Four levels with one selection and one update each give 8. Each selection differs from the
    // one before, starting from the default 100%.
    EXPECT_EQ(changes.count(), 8) << "one for each selection and one for each update";
}

TEST_F(ThemeTest, TheSchemeIsLightOnlyForTheWhiteBackground) {
    for (const ThemeColors selection : allThemeColors()) {
        const auto theme = themeWith(selection);
        // With nothing stored the custom theme shows the White colours.
        const bool light = selection == ThemeColors::white || selection == ThemeColors::custom;
        EXPECT_EQ(theme->colorScheme(),
                  light ? Theme::ColorScheme::light : Theme::ColorScheme::dark)
            << rawValue(selection).toStdString();
        EXPECT_EQ(static_cast<int>(theme->userInterfaceStyle()), light ? 1 : 2);
        EXPECT_EQ(static_cast<int>(theme->keyboardAppearance()), light ? 2 : 1);
        // Custom has no built-in list, so only built-in themes have their text compared.
        if (const auto builtIn = builtInColors(selection)) {
            EXPECT_EQ(theme->themeText(), QStringList(builtIn->begin(), builtIn->end()).join('\n'));
        }
    }
}

TEST_F(ThemeTest, DerivedColoursMixTheBaseColours) {
    const auto theme = themeWith(ThemeColors::vemo4);
    using D = Theme::DerivedColor;
    // grid 4B3132 is what VemoColorTest gets by mixing EE7F4A at 0.2 over 221E2C, the theme's
    // controlForeground and controlBackground. touchedControl, moduleBorder and axis share 884F3B,
    // and laneBackground equals toolbarBackground.
    const std::pair<D, const char*> expected[] = {
        {D::touchedControl, "884F3B"},
        {D::softTouchedControl, "BB6743"},
        {D::highlightedControlBackground, "2C232E"},
        {D::loggerBackground, "111116"},
        {D::toolbarBackground, "141319"},
        {D::moduleBorder, "884F3B"},
        {D::laneBackground, "141319"},
        {D::grid, "4B3132"},
        {D::axis, "884F3B"},
        {D::meterRed, "F92B19"},
        {D::oscilloscope, "C56C44"},
        {D::moduleContainerPowerToggleInner, "9C583E"},
        {D::musicalWhiteKey, "F7BFA5"},
        {D::musicalBlackKey, "774025"},
    };
    for (const auto& [which, digits] : expected)
        EXPECT_EQ(theme->derivedColor(which).rawValue(), digits) << static_cast<int>(which);
    // The same derived colour follows the applied theme: White's grid is AEAEAE.
    EXPECT_EQ(themeWith(ThemeColors::white)->derivedColor(D::grid).rawValue(), "AEAEAE");
}

TEST_F(ThemeTest, CopyingPutsTheFiveBaseColoursOnThePasteboard) {
    const auto theme = themeWith(ThemeColors::vemo4);
    theme->copyCurrentThemeAsTextToPasteboard();
    // The five base colours go one per line in key order, with no trailing newline.
    EXPECT_EQ(clipboardText(), "E594E5\nD0A2D3\nEE7F4A\n221E2C\n060807");
    // debugDescription labels the same five colours between two fixed rulers.
    EXPECT_EQ(theme->debugDescription(),
              "- Color Theme -\nparameterTitle: E594E5\nparameterValue: D0A2D3\n"
              "controlForeground: EE7F4A\ncontrolBackground: 221E2C\nbackground: 060807\n"
              "---------------");
}

TEST_F(ThemeTest, APasteNeedsExactlyFivePiecesPartedBySingleSeparators) {
    struct Case {
        const char* text;
        bool accepted;
    } const cases[] = {
        {"101010\n202020\n303030\n404040\nF0F0F0", true},
        {"101010 202020 303030 404040 F0F0F0", true},
        {"\n 101010\t202020 303030 404040 F0F0F0 \n", true}, // around the whole text
        {"101010\n202020\n\n303030\n404040\nF0F0F0", false}, // a blank line
        {"101010\r\n202020\r\n303030\r\n404040\r\nF0F0F0", false},
        {"101010  202020 303030 404040 F0F0F0", false},
        {"101010 202020 303030 404040", false},
        {"101010 202020 303030 404040 F0F0F0 505050", false},
        {"", false},
    };
    // A fresh White theme per case lets rejected cases compare against White's untouched colours.
    // Single spaces, tabs or newlines separate the pieces, and whitespace is trimmed around the
    // whole text. A CRLF gives two separators and a blank line gives an empty piece, so both fail
    // like the doubled space. Four pieces, six pieces and the empty text fail on the count.
    for (const Case& c : cases) {
        const auto theme = themeWith(ThemeColors::white);
        QSignalSpy changes(theme.get(), &Theme::changed);
        putOnClipboard(QString::fromUtf8(c.text));
        theme->pasteCurrentThemeFromPasteboard();
        EXPECT_EQ(theme->themeText(), c.accepted ? "101010\n202020\n303030\n404040\nF0F0F0"
                                                 : "141414\n616161\n1F1F1F\nD2D2D2\nF9FAF9")
            << '"' << c.text << '"';
        // An accepted paste sends one signal, and a rejected one sends none and changes no colour.
        EXPECT_EQ(changes.count(), c.accepted ? 1 : 0) << '"' << c.text << '"';
    }
}

TEST_F(ThemeTest, APieceThatDoesNotParseKeepsItsColour) {
    const auto theme = themeWith(ThemeColors::white);
    // Five pieces pass the count, so each is parsed alone. "2020" has four digits and keeps
    // White's parameterValue 616161, while "nothex" has six characters and, read like a hex
    // scanner with no leading digit, gives 000000.
    putOnClipboard("101010 2020 303030 nothex 505050");
    theme->pasteCurrentThemeFromPasteboard();
    EXPECT_EQ(theme->themeText(), "101010\n616161\n303030\n000000\n505050");
}

TEST_F(ThemeTest, WithABuiltInThemeEditsShowButStoreNothing) {
    const auto theme = themeWith(ThemeColors::white);
    // grid is taken before the edits so it can show that the derived colours stay put.
    const VemoColor grid = theme->derivedColor(Theme::DerivedColor::grid);
    QSignalSpy changes(theme.get(), &Theme::changed);
    theme->setBackground(*VemoColor::fromRawValue("000000"));
    theme->setControlForeground(*VemoColor::fromRawValue("FF0000"));
    EXPECT_EQ(theme->themeText(), "141414\n616161\nFF0000\nD2D2D2\n000000");
    // One signal per edit.
    EXPECT_EQ(changes.count(), 2);
    // Scheme and derived colours wait for the theme to be applied again.
    EXPECT_EQ(theme->colorScheme(), Theme::ColorScheme::light);
    EXPECT_EQ(theme->derivedColor(Theme::DerivedColor::grid), grid);
    // A built-in theme writes no custom key.
    EXPECT_EQ(storedCustomColors(), QStringList({"-", "-", "-", "-", "-"}));

    // A pasted theme too.
    putOnClipboard("E594E5\nD0A2D3\nEE7F4A\n221E2C\n060807");
    theme->pasteCurrentThemeFromPasteboard();
    // The paste replaces the colours, with the background now 060807, yet as with edits the scheme
    // stays light until the theme is applied again.
    EXPECT_EQ(theme->background().rawValue(), "060807");
    EXPECT_EQ(theme->colorScheme(), Theme::ColorScheme::light);
    EXPECT_EQ(storedCustomColors(), QStringList({"-", "-", "-", "-", "-"}));
    // Applying the built-in selection again brings back White's listed colours, dropping both the
    // edits and the paste.
    theme->applySelectedTheme();
    EXPECT_EQ(theme->themeText(), "141414\n616161\n1F1F1F\nD2D2D2\nF9FAF9");
}

TEST_F(ThemeTest, WithTheCustomThemeEditsAreStoredAndFollowedAtOnce) {
    const auto theme = themeWith(ThemeColors::custom);
    // With the store empty the custom theme shows White's colours.
    EXPECT_EQ(theme->themeText(), "141414\n616161\n1F1F1F\nD2D2D2\nF9FAF9");
    EXPECT_EQ(storedCustomColors(), QStringList({"-", "-", "-", "-", "-"}))
        << "applying rewrites no unchanged key";
    EXPECT_EQ(theme->colorScheme(), Theme::ColorScheme::light);

    // A pasted theme with a dark background: five keys, and dark at once.
    QSignalSpy changes(theme.get(), &Theme::changed);
    putOnClipboard("E594E5\nD0A2D3\nEE7F4A\n221E2C\n060807");
    theme->pasteCurrentThemeFromPasteboard();
    EXPECT_EQ(changes.count(), 1);
    // Every pasted colour goes to its key.
    EXPECT_EQ(storedCustomColors(),
              QStringList({"E594E5", "D0A2D3", "EE7F4A", "221E2C", "060807"}));
    // Scheme and derived colours follow without an apply; grid matches vemo4's because these five
    // colours are vemo4's.
    EXPECT_EQ(theme->colorScheme(), Theme::ColorScheme::dark);
    EXPECT_EQ(theme->derivedColor(Theme::DerivedColor::grid).rawValue(), "4B3132");

    // One colour edited: one key.
    theme->setBackground(*VemoColor::fromRawValue("F0F4F8"));
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(theme->colorScheme(), Theme::ColorScheme::light);
    // Only the background key changes, and the light F0F4F8 turns the scheme light at once.
    EXPECT_EQ(storedCustomColors(),
              QStringList({"E594E5", "D0A2D3", "EE7F4A", "221E2C", "F0F4F8"}));
    // toolbarBackground moves from vemo4's 141319 to 898992 with the new background.
    EXPECT_EQ(theme->derivedColor(Theme::DerivedColor::toolbarBackground).rawValue(), "898992");

    // Copy, then paste: nothing moves.
    theme->copyCurrentThemeAsTextToPasteboard();
    const QString before = theme->themeText();
    theme->pasteCurrentThemeFromPasteboard();
    // Pasting the copied text back changes neither the colours nor the stored keys.
    EXPECT_EQ(theme->themeText(), before);
    EXPECT_EQ(storedCustomColors(),
              QStringList({"E594E5", "D0A2D3", "EE7F4A", "221E2C", "F0F4F8"}));

    // What is stored is what a new theme shows.
    Theme again(nullptr);
    // The new theme picks up the custom selection and the five keys, so it shows the same text.
    EXPECT_EQ(again.themeText(), before);
}

TEST_F(ThemeTest, ApplyingTheCustomThemeRewritesOnlyWhatDoesNotReadAsItsColour) {
    store().set(QString("Custom"), themeKey);
    store().set(QString("e594e5"), customKeys[0]); // another spelling of the same colour
    store().set(QString("12345"), customKeys[4]);  // not a colour
    Theme theme(nullptr);
    // Lowercase digits read as the same colour, so that key is not rewritten and keeps its
    // lowercase text.
    EXPECT_EQ(theme.parameterTitle().rawValue(), "E594E5");
    // The background keeps what it had (white at start), and that replaces the bad text.
    EXPECT_EQ(theme.background().rawValue(), "FFFFFF");
    // Absent keys stay absent; only the key whose text failed gets the colour actually shown.
    EXPECT_EQ(storedCustomColors(), QStringList({"e594e5", "-", "-", "-", "FFFFFF"}));

    // Switching to it from another theme keeps that theme's colour where a text is bad.
    store().set(QString("12345"), customKeys[4]);
    theme.setSelectedTheme(ThemeColors::vemo4);
    theme.applySelectedTheme();
    theme.setSelectedTheme(ThemeColors::custom);
    theme.applySelectedTheme();
    // This time the kept colour is vemo4's background 060807, and it is written over the bad text.
    EXPECT_EQ(theme.background().rawValue(), "060807");
    EXPECT_EQ(stored(customKeys[4]), QVariant("060807"));
    // The absent controlForeground key is still not written.
    EXPECT_EQ(stored(customKeys[2]), std::nullopt);
}

TEST_F(ThemeTest, EachOperationAnnouncesOneChange) {
    Theme theme(nullptr);
    QSignalSpy changes(&theme, &Theme::changed);
    // Applying the default selection still counts one signal.
    theme.applySelectedTheme();
    EXPECT_EQ(changes.count(), 1);
    theme.updateLayoutMetrics();
    EXPECT_EQ(changes.count(), 2);
    theme.setSelectedTheme(ThemeColors::custom);
    EXPECT_EQ(changes.count(), 3);
    theme.applySelectedTheme(); // five colours, each re-deriving the rest
    // Five colours are set, yet the count rises by exactly one.
    EXPECT_EQ(changes.count(), 4);
}

TEST_F(ThemeTest, FontsGrowWithTheZoomAndDifferOnlyWhereTheyShould) {
    Theme theme(nullptr);
    const auto at = [&](ScreenZoom zoom) {
        theme.setSelectedZoom(zoom);
        theme.updateLayoutMetrics();
    };
    at(ScreenZoom::zoom75);
    // 14 at 100% × 0.75 = 10.5.
    EXPECT_DOUBLE_EQ(InterfaceFonts::pixelSize(theme.controlValueFont()), 10.5);
    at(ScreenZoom::zoom125);
    // 24 at 100% × 1.25 = 30.
    EXPECT_DOUBLE_EQ(InterfaceFonts::pixelSize(theme.buttonSymbolFont()), 30.0);
    at(ScreenZoom::zoom150);
    // 14 at 100% × 1.5 = 21.
    EXPECT_DOUBLE_EQ(InterfaceFonts::pixelSize(theme.controlTitleFont()), 21.0);
    // Back to 100% before the rows are built, since each row copies its font at the current zoom.
    at(ScreenZoom::zoom100);

    struct Row {
        QFont font;
        double pixels;
        QFont::Weight weight;
    } const rows[] = {
        {theme.controlTitleFont(), 14, QFont::Medium},
        {theme.controlValueFont(), 14, QFont::DemiBold},
        {theme.meterValueFont(), 14, QFont::DemiBold},
        {theme.consoleTextFont(), 14, QFont::Normal},
        {theme.voiceActivityNoteFont(), 15, QFont::Medium},
        {theme.voiceActivityVelocityFont(), 15, QFont::Medium},
        {theme.consoleHeaderTextFont(), 15, QFont::Normal},
        {theme.pageSelectorTitleFont(), 15, QFont::Normal},
        {theme.presetGroupNameFont(), 16, QFont::DemiBold},
        {theme.moduleSidebarButtonSymbolFont(), 16, QFont::DemiBold},
        {theme.extraModuleButtonTextFont(), 16, QFont::Medium},
        {theme.triggerButtonTitleFont(), 16, QFont::Normal},
        {theme.presetNameFont(true), 16, QFont::DemiBold},
        {theme.presetNameFont(false), 16, QFont::Normal},
        {theme.presetSelectorFont(), 17, QFont::Normal},
        {theme.draggableModulationTargetSymbolFont(), 17, QFont::Normal},
        {theme.presetSelectorDisclosureFont(), 17, QFont::DemiBold},
        {theme.addButtonSymbolFont(), 20, QFont::Normal},
        {theme.buttonSymbolFont(), 24, QFont::Normal},
    };
    for (const Row& row : rows) {
        EXPECT_DOUBLE_EQ(InterfaceFonts::pixelSize(row.font), row.pixels) << row.pixels;
        EXPECT_EQ(row.font.weight(), row.weight) << row.pixels;
        // The console row is found by equality with consoleTextFont; consoleHeaderTextFont differs
        // in size, so only that one row expects the monospaced family.
        const bool console = row.font == theme.consoleTextFont();
        EXPECT_EQ(row.font.family(),
                  console ? InterfaceFonts::monospacedFamily : InterfaceFonts::family);
    }
    QFont selected = theme.presetNameFont(true);
    selected.setWeight(QFont::Normal);
    // The selected and unselected preset name fonts differ only in weight.
    EXPECT_EQ(selected, theme.presetNameFont(false));
}

TEST_F(ThemeTest, TheBundledFamiliesAreTheOnesDrawn) {
    // Both families come from the library's own resources, so every host draws the same text;
    // the proportional one has digits of one width.
    for (const QString& family : {InterfaceFonts::family, InterfaceFonts::monospacedFamily})
        EXPECT_EQ(QFontInfo(QFont(family)).family(), family);
    const QFontMetricsF metrics(Theme(nullptr).controlValueFont());
    for (const QChar digit : QStringLiteral("123456789"))
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(digit), metrics.horizontalAdvance(u'0'));
}

TEST(Animation, CurvesAndConstants) {
    struct Row {
        AnimationCurve curve;
        double seconds;
        int milliseconds;
        std::array<double, 4> points;
    } const rows[] = {
        {Animation::controlTouch(), 0.05, 50, {0, 0, 0.58, 1}},
        {Animation::controlRelease(), 1.0 / 3.0, 333, {0.42, 0, 0.58, 1}},
        {Animation::controlIndicator(), 1.0 / 6.0, 167, {0.42, 0, 0.58, 1}},
        {Animation::modulationSourceListUpdate(), 1.0 / 3.0, 333, {0.42, 0, 0.58, 1}},
        {Animation::moduleCollapse(), 1.0 / 6.0, 167, {0.42, 0, 1, 1}},
        {Animation::moduleExpand(), 1.0 / 6.0, 167, {0, 0, 0.58, 1}},
        {Animation::presetBrowserToggle(), 0.25, 250, {0.42, 0, 0.58, 1}},
    };
    for (const Row& row : rows) {
        // The milliseconds are the seconds rounded: 1/3 s gives 333, and 1/6 s gives 167 from
        // 166.67.
        EXPECT_EQ(row.curve.duration(), row.seconds);
        EXPECT_EQ(row.curve.durationMilliseconds(), row.milliseconds);
        EXPECT_EQ(row.curve.controlPoints(), row.points);
        EXPECT_EQ(row.curve.bezierCurve().size(), 6);
        // Ease-in starts slow, ease-out ends slow.
        const QEasingCurve easing = row.curve.easingCurve();
        EXPECT_NEAR(easing.valueForProgress(0.0), 0.0, 1e-9);
        EXPECT_NEAR(easing.valueForProgress(1.0), 1.0, 1e-9);
    }
    // Collapse's points 0.42, 0, 1, 1 start slowly, so a quarter of the way through less than a
    // quarter is covered; expand's 0, 0, 0.58, 1 start fast.
    EXPECT_LT(Animation::moduleCollapse().easingCurve().valueForProgress(0.25), 0.25);
    EXPECT_GT(Animation::moduleExpand().easingCurve().valueForProgress(0.25), 0.25);

    EXPECT_EQ(Animation::touchedControlOpacity(), 0.5);
    EXPECT_EQ(Animation::softTouchedControlOpacity(), 0.75);
    EXPECT_EQ(Animation::disabledControlOpacity(), 0.5);
    EXPECT_EQ(Animation::goldenRatio(), 1.61803398875);
    EXPECT_EQ(Animation::appIconRadiusRatio(), 0.23076923076923078);
    EXPECT_EQ(Animation::audioUnitViewWidth(), 1024);
    EXPECT_EQ(Animation::audioUnitViewHeight(), 335);
    EXPECT_EQ(Animation::smallestDeviceWidth(), 320);

    // The padding is half the shortfall: (44 − 20) / 2 = 12, and a control as large as the target
    // or larger needs none.
    EXPECT_EQ(Animation::paddingForTouchTarget(44, 20), 12);
    EXPECT_EQ(Animation::paddingForTouchTarget(44, 50), 0);
    EXPECT_EQ(Animation::paddingForTouchTarget(44, 44), 0);
}

} // namespace
} // namespace vemo::test
