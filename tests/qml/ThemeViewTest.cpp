/*
 * Checks how views read and change the Theme, Settings and ViewEnvironment singletons, that each
 * engine keeps its own theme, that QML warnings fail a test, and that the host's synthesized input
 * reaches the items. themedView binds its measures, colours and font to Theme, so a test can
 * change zoom or colours in C++ and then read the bound items or grab the rendered pixels.
 * nearColor allows one step per channel for rounding in the rendered image. The SettingsView
 * fixture puts an application unit's Settings and a view controller into the environment, so QML
 * can reach them through VemoSettings and ViewEnvironment.
 */
#include "VemoLibrary/theme/InterfaceFonts.h"
#include "VemoLibrary/theme/Settings.h"
#include "VemoLibrary/theme/Theme.h"
#include "VemoLibrary/theme/VemoIcon.h"
#include "VemoLibrary/theme/ViewEnvironment.h"
#include "VemoLibrary/unit/VemoAudioUnit.h"
#include "tests/model/QtPrinters.h"
#include "tests/qml/support/QmlViewTest.h"

#include <QQuickStyle>
#include <QTemporaryDir>

#include <gtest/gtest-spi.h>

namespace vemo::test {
namespace {

/// A view that reads the theme's colours, measures and fonts.
const QString themedView = QStringLiteral(R"(
import QtQuick
import Vemo.Theme

Rectangle {
    color: Theme.background
    Rectangle {
        objectName: "unit"
        width: Theme.unitLength
        height: Theme.touchTarget
        radius: Theme.commonCornerRadius
        color: Theme.controlForeground
    }
    Text {
        objectName: "title"
        y: 50
        text: "Cutoff"
        font: Theme.controlTitleFont
        color: Theme.parameterTitle
    }
}
)");

// Compares only red, green and blue, allowing one step of 255 in each; alpha is ignored.
bool nearColor(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 1 && std::abs(a.green() - b.green()) <= 1 &&
           std::abs(a.blue() - b.blue()) <= 1;
}

using ThemeView = QmlViewTest;

TEST_F(ThemeView, AViewBoundToTheThemeFollowsItsZoomAndColours) {
    QQuickItem* view = load(themedView, {200, 100});
    ASSERT_NE(view, nullptr);
    auto* unit = find("unit");
    ASSERT_NE(unit, nullptr);
    // At the default zoom the unit length is 16 and the touch target 44.
    EXPECT_EQ(unit->width(), 16.0);
    EXPECT_EQ(unit->height(), 44.0);
    // (8, 20) lies inside the 16 × 44 unit rectangle and (100, 20) outside it, on the background.
    EXPECT_TRUE(nearColor(pixel({8, 20}), theme().controlForeground().toQColor()));
    EXPECT_TRUE(nearColor(pixel({100, 20}), theme().background().toQColor()));

    // Changing the zoom only takes effect after updateLayoutMetrics; at 150% the bindings follow,
    // 16 → 24 and 44 → 66, and the title font is 21 px.
    theme().setSelectedZoom(ScreenZoom::zoom150);
    theme().updateLayoutMetrics();
    EXPECT_EQ(unit->width(), 24.0);
    EXPECT_EQ(unit->height(), 66.0);
    const QFont title = find("title")->property("font").value<QFont>();
    EXPECT_DOUBLE_EQ(InterfaceFonts::pixelSize(title), 21.0);

    theme().setSelectedTheme(ThemeColors::white);
    theme().applySelectedTheme();
    ASSERT_EQ(theme().background().rawValue(), "F9FAF9");
    EXPECT_TRUE(nearColor(pixel({100, 20}), theme().background().toQColor()));
    // In the White theme the unit rectangle is drawn near 1F1F1F.
    EXPECT_TRUE(nearColor(pixel({8, 20}), QColor(0x1F, 0x1F, 0x1F)));
}

TEST_F(ThemeView, TwoEnginesKeepTwoThemesApart) {
    // The first window's theme reads the empty store: Vemo 4+.
    QQuickItem* first = load(themedView, {200, 100});
    ASSERT_NE(first, nullptr);

    // A second theme of its own, White at 75%, so its unit length is 16 × 0.75 = 12.
    Theme secondTheme(nullptr);
    secondTheme.setSelectedTheme(ThemeColors::white);
    secondTheme.applySelectedTheme();
    secondTheme.setSelectedZoom(ScreenZoom::zoom75);
    secondTheme.updateLayoutMetrics();
    ViewHost second(secondTheme);
    const auto loaded = second.load(themedView, {200, 100});
    ASSERT_NE(loaded.item, nullptr) << loaded.errors.toStdString();

    // The first window keeps 16 at its default zoom; each engine's environment returns its own
    // theme.
    EXPECT_EQ(find("unit")->width(), 16.0);
    EXPECT_EQ(loaded.item->findChild<QQuickItem*>("unit")->width(), 12.0);
    EXPECT_EQ(first->property("color").value<QColor>(), theme().background().toQColor());
    EXPECT_EQ(loaded.item->property("color").value<QColor>(), secondTheme.background().toQColor());
    EXPECT_EQ(ViewEnvironment::of(&engine())->theme(), &theme());
    EXPECT_EQ(ViewEnvironment::of(&second.engine())->theme(), &secondTheme);
}

TEST_F(ThemeView, WarningsAndBindingLoopsFailTheTest) {
    // A binding loop.
    EXPECT_NONFATAL_FAILURE(
        load("import QtQuick\nItem { width: height + 1; height: width + 1 }", {50, 50}),
        "Binding loop detected");
    // A binding that reads what is not there.
    EXPECT_NONFATAL_FAILURE(load("import QtQuick\nItem { width: undefinedThing.width }", {50, 50}),
                            "undefinedThing");
    // A symbol the set lacks.
    EXPECT_NONFATAL_FAILURE(
        load("import Vemo.Theme\nVemoIcon { name: \"no.such.symbol\" }", {50, 50}),
        "no symbol named");
    // A view that cannot be made at all.
    EXPECT_NONFATAL_FAILURE(load("import QtQuick\nItem {", {50, 50}), "could not be made");
}

TEST_F(ThemeView, SymbolsDrawInTheirColour) {
    // The red symbol is drawn on the 48 × 48 window's themed background.
    load("import Vemo.Theme\n"
         "VemoIcon { name: \"doc.on.doc\"; color: \"#ff0000\" }",
         {48, 48});
    auto* icon = qobject_cast<VemoIcon*>(host().view());
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->isAvailable());
    const QImage picture = grab();
    int red = 0;
    int background = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++red;
            if (nearColor(c, theme().background().toQColor())) ++background;
        }
    }
    // More than 48 × 48 / 20 = 115 red pixels shows the outline is there; more than half the
    // pixels (1152) still the background shows the shape is not filled.
    EXPECT_GT(red, 48 * 48 / 20) << "the outline is drawn";
    EXPECT_GT(background, 48 * 48 / 2) << "and only the outline";
    EXPECT_FALSE(VemoIcon::resourcePath("doc.on.doc").isEmpty());
    // A name that climbs out of the symbol set gives an empty path.
    EXPECT_TRUE(VemoIcon::resourcePath("../Theme/qmldir").isEmpty());
}

TEST_F(ThemeView, MotionAndTheEnvironmentAreSingletonsOfTheEngine) {
    QQuickItem* view = load(R"(
import QtQuick
import Vemo.Theme

Item {
    property int duration: Motion.controlRelease.durationMilliseconds
    property var curve: Motion.controlTouch.bezierCurve
    property real padding: Motion.paddingForTouchTarget(Theme.touchTarget, 20)
    property real dimmed: Motion.disabledControlOpacity
    property bool bare: ViewEnvironment.mainViewInfo === null
                        && ViewEnvironment.mainViewModel === null
                        && ViewEnvironment.settings === null
    property bool sameTheme: ViewEnvironment.theme === Theme
    Rectangle {
        width: 10; height: 10
        Behavior on opacity {
            NumberAnimation {
                duration: Motion.controlTouch.durationMilliseconds
                easing.type: Easing.Bezier
                easing.bezierCurve: Motion.controlTouch.bezierCurve
            }
        }
    }
}
)",
                            {50, 50});
    ASSERT_NE(view, nullptr);
    // paddingForTouchTarget(44, 20) gives 12, half of 44 − 20; the curve is read as a list of six
    // numbers.
    EXPECT_EQ(view->property("duration").toInt(), 333);
    EXPECT_EQ(view->property("curve").toList().size(), 6);
    EXPECT_EQ(view->property("padding").toDouble(), 12.0);
    EXPECT_EQ(view->property("dimmed").toDouble(), 0.5);
    // The plain fixture sets no environment objects, so all three are null, and the environment's
    // theme is the same object as the Theme singleton.
    EXPECT_TRUE(view->property("bare").toBool());
    EXPECT_TRUE(view->property("sameTheme").toBool());
}

TEST_F(ThemeView, ControlsTakeTheBasicStyleAndTheThemesPalette) {
    QQuickItem* view = load(R"(
import QtQuick
import QtQuick.Controls

Item {
    property color buttonColor: button.palette.button
    property color textColor: button.palette.buttonText
    Button { id: button; text: "Copy" }
}
)",
                            {120, 60});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(QQuickStyle::name(), "Basic");
    // The Basic style's palette is filled from the theme: button from controlBackground,
    // buttonText from controlForeground.
    EXPECT_EQ(view->property("buttonColor").value<QColor>(),
              theme().controlBackground().toQColor());
    EXPECT_EQ(view->property("textColor").value<QColor>(), theme().controlForeground().toQColor());

    theme().setSelectedTheme(ThemeColors::white);
    theme().applySelectedTheme();
    // The palette and the window's colour follow a theme change with no reload.
    EXPECT_EQ(view->property("buttonColor").value<QColor>(), QColor(0xD2, 0xD2, 0xD2));
    EXPECT_EQ(window().color(), theme().background().toQColor());
}

TEST_F(ThemeView, ViewsChangeTheSelectionAndTheBaseColours) {
    QQuickItem* view = load(R"(
import QtQuick
import Vemo.Theme

MouseArea {
    onClicked: Theme.background = "#102030"
    function zoomTo(percentage) {
        Theme.selectedZoom = percentage
        Theme.updateLayoutMetrics()
    }
}
)",
                            {60, 60});
    ASSERT_NE(view, nullptr);
    // 125 is a zoom level, giving a unit length of 20; 110 is not, so the selection stays at 125%.
    QMetaObject::invokeMethod(view, "zoomTo", Q_ARG(QVariant, 125));
    EXPECT_EQ(theme().unitLength(), 20.0);
    QMetaObject::invokeMethod(view, "zoomTo", Q_ARG(QVariant, 110)); // not a level: ignored
    EXPECT_EQ(theme().selectedZoom(), ScreenZoom::zoom125);
    theme().setSelectedTheme(ThemeColors::custom);
    theme().applySelectedTheme();
    ASSERT_EQ(theme().colorScheme(), Theme::ColorScheme::light);
    // With the custom theme selected, a view setting the background switches the scheme to dark
    // and stores the colour's raw text.
    click({30, 30});
    EXPECT_EQ(theme().background().toQColor(), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(theme().colorScheme(), Theme::ColorScheme::dark);
    const auto stored = settingsStore().object("ColorSettings.Theme.Custom.Background");
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, QVariant(theme().background().rawValue()));
}

TEST_F(ThemeView, SynthesizedInputReachesTheView) {
    QQuickItem* view = load(R"(
import QtQuick

Item {
    property int clicks: 0
    property int doubleClicks: 0
    property real dragged: 0
    property string keys: ""
    MouseArea {
        width: 100; height: 50
        property real startX: 0
        onClicked: parent.clicks += 1
        onDoubleClicked: parent.doubleClicks += 1
        onPressed: (mouse) => startX = mouse.x
        onPositionChanged: (mouse) => parent.dragged = mouse.x - startX
    }
    TextInput {
        objectName: "input"
        y: 60; width: 100; height: 20
        focus: true
        onTextChanged: parent.keys = text
    }
}
)",
                            {100, 100});
    ASSERT_NE(view, nullptr);
    // Two separate clicks count as two clicks and no double click; doubleClick then adds exactly
    // one.
    click({20, 20});
    click({20, 20});
    EXPECT_EQ(view->property("clicks").toInt(), 2);
    EXPECT_EQ(view->property("doubleClicks").toInt(), 0) << "two clicks are not a double click";
    doubleClick({20, 20});
    EXPECT_EQ(view->property("doubleClicks").toInt(), 1);
    press({10, 25});
    move({40, 25});
    move({70, 25});
    release({70, 25});
    // The drag is measured from the press at x = 10 to the last move at 70: 60.
    EXPECT_EQ(view->property("dragged").toDouble(), 60.0);
    // The TextInput has focus, so the keys reach it: "120", then Backspace, then "5" gives "125".
    type("120");
    key(Qt::Key_Backspace);
    type("5");
    EXPECT_EQ(view->property("keys").toString(), "125");
}

/// A view test whose window has an application's unit and its Settings.
class SettingsView : public QmlViewTest {
protected:
    SettingsView() {
        const QString container = presets.filePath("container");
        auto made = VemoAudioUnit::make(VemoAudioUnit::applicationComponentDescription,
                                        {PresetManager::Locations{container, ":/FactoryPresets"}});
        EXPECT_FALSE(made.error);
        unit = made.unit;
        object = std::make_unique<Settings>(unit, &owner);
        host().environment().setSettings(object.get());
        // The owner object also serves as the view controller, so QML sees it as not null.
        host().environment().setViewController(&owner);
    }
    // The host is cleared before the unit, Settings and owner that its environment points to are
    // destroyed.
    ~SettingsView() override { host().clear(); }

    QTemporaryDir presets;
    QObject owner;
    std::shared_ptr<VemoAudioUnit> unit;
    std::unique_ptr<Settings> object;
};

TEST_F(SettingsView, ViewsReadAndWriteTheWindowsSettings) {
    QQuickItem* view = load(R"(
import QtQuick
import Vemo.Theme

MouseArea {
    property bool background: VemoSettings.isBackgroundAudioEnabled
    property bool hasOwner: ViewEnvironment.viewController !== null
    onClicked: {
        VemoSettings.isBackgroundAudioEnabled = true
        VemoSettings.setTempo(97.125)
    }
}
)",
                            {60, 60});
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->property("background").toBool());
    EXPECT_TRUE(view->property("hasOwner").toBool());
    // Setting the property and calling setTempo from QML reach Settings, the bound property, the
    // kernel's tempo and the store at once.
    click({30, 30});
    EXPECT_TRUE(object->isBackgroundAudioEnabled());
    EXPECT_TRUE(view->property("background").toBool());
    EXPECT_EQ(unit->kernel()->tempo.load(), 97.125);
    EXPECT_EQ(settingsStore().object("AppSetting.tempo"), QVariant(97.125));
}

} // namespace
} // namespace vemo::test
