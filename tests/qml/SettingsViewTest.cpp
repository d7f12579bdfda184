/*
 * Drives the settings screen with taps and keys and checks what each change does to Settings, the
 * theme, the settings store, the unit's kernel, the MainViewModel and a URL opener that only
 * records. The SettingsScreen fixture makes a unit of the chosen component description with its
 * presets in a temporary folder, puts its Settings and MainViewModel into the host's environment,
 * and installs the recording opener; makeWindow must run before loadScreen so the screen finds
 * them. Items are found by objectName and tapped at their centres, and a picker's menu items are
 * named after the picker and the item's text. ThemeDesignerScreen switches to the custom theme and
 * pushes the designer page, waiting for the stack's animation to end before it goes on.
 */
#include "VemoLibrary/grid/PolyphonyViewModel.h"
#include "VemoLibrary/model/Links.h"
#include "VemoLibrary/model/Pasteboard.h"
#include "VemoLibrary/model/TextConstants.h"
#include "VemoLibrary/theme/MainViewModel.h"
#include "VemoLibrary/theme/Settings.h"
#include "VemoLibrary/theme/UrlOpener.h"
#include "VemoLibrary/theme/ViewEnvironment.h"
#include "VemoLibrary/unit/VemoAudioUnit.h"
#include "tests/model/QtPrinters.h"
#include "tests/qml/support/QmlViewTest.h"

#include <QColor>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <cmath>

namespace vemo::test {
namespace {

// A music-effect description, so a unit made from it gets the plug-in form of the screen: the
// tempo as text, no background-audio row, and a plug-in type row.
const AudioComponentDescription audioEffectPlugIn{kAudioUnitType_MusicEffect, fourCharCode("Vemo"),
                                                  componentManufacturer, 0, 0};

/// The settings screen in a window with a unit of one kind, its Settings and MainViewModel, and
/// an opener that records the URLs handed to it.
class SettingsScreen : public QmlViewTest {
protected:
    // Fixing the default locale to US English keeps number text such as "97.123" and "125%" the
    // same on every machine; the destructor restores the system locale.
    SettingsScreen() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~SettingsScreen() override {
        // Runs in the destructor body, so the host is cleared before the members that the
        // environment points to (settings, mainModel, the unit) are destroyed.
        host().clear();
        QLocale::setDefault(QLocale::system());
    }

    /// Makes the window's objects for a unit of that kind.
    void makeWindow(const AudioComponentDescription& description =
                        VemoAudioUnit::applicationComponentDescription) {
        // The user presets go in this test's own temporary folder, beside the factory presets from
        // the resources.
        auto made = VemoAudioUnit::make(
            description,
            {PresetManager::Locations{presets.filePath("container"), ":/FactoryPresets"}});
        // On failure makeWindow returns here, before a null unit reaches Settings.
        ASSERT_FALSE(made.error);
        unit = made.unit;
        settings = std::make_unique<Settings>(unit, &owner);
        // The environment takes raw pointers; settings and mainModel are fixture members, so they
        // outlive every view the test loads.
        host().environment().setSettings(settings.get());
        host().environment().setMainViewModel(&mainModel);
        // The opener is parented to the engine, which owns it. Its callback appends each URL to
        // opened and returns true for every one of them.
        new UrlOpener(&engine(), [this](const QUrl& url) {
            opened.append(url);
            return true;
        });
    }

    // The window is tall so that rows far down the long screen lie inside it and can be tapped.
    QQuickItem* loadScreen() {
        return load(QStringLiteral("import Vemo.Theme\nSettingsView {}"), {640, 1700});
    }

    /// The centre of a named item of the view, in the window.
    QPointF centreOf(const QString& name) {
        QQuickItem* item = find(name);
        EXPECT_NE(item, nullptr) << name.toStdString();
        // A missing item has already failed the test; handing back the origin lets the caller go
        // on tapping rather than dereference null.
        if (item == nullptr) return {};
        // Click helpers take scene coordinates, so the item's local centre is mapped into the
        // window.
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    }
    void tap(const QString& name) { click(centreOf(name)); }

    /// Opens a picker's menu and chooses the item of that text.
    void choose(const QString& picker, const QString& item) {
        tap(picker);
        // Menu items are named picker, dash, text; for example "zoomPicker-125%".
        tap(picker + u'-' + item);
    }

    QString text(const QString& name) { return find(name)->property("text").toString(); }
    // QQuickItem::isVisible gives the effective visibility, so an item inside a hidden row reads
    // as not shown.
    bool shown(const QString& name) { return find(name)->isVisible(); }

    /// Types into the tempo field and submits it.
    void submitTempo(const QString& typed) {
        tap("tempoField");
        // Ctrl+A selects the old text so the typed text replaces it instead of being added to it;
        // Return then submits it.
        key(Qt::Key_A, Qt::ControlModifier);
        type(typed);
        key(Qt::Key_Return);
    }

    /// Waits for a pushed or popped page to settle (the stack animates).
    void settle() {
        QQuickItem* stack = find("stack");
        ASSERT_NE(stack, nullptr);
        // The stack's busy property stays true while its transition runs; qWaitFor keeps
        // processing events until it turns false or its timeout passes.
        EXPECT_TRUE(QTest::qWaitFor([stack] { return !stack->property("busy").toBool(); }));
    }

    QTemporaryDir presets;
    QObject owner;
    std::shared_ptr<VemoAudioUnit> unit;
    std::unique_ptr<Settings> settings;
    MainViewModel mainModel{nullptr};
    // URLs in the order the screen opened them; tests clear it before each action they check.
    QList<QUrl> opened;
};

TEST_F(SettingsScreen, TheApplicationEditsItsTempoAndShowsTheTempoInForce) {
    makeWindow();
    ASSERT_NE(loadScreen(), nullptr);
    EXPECT_TRUE(shown("tempoField"));
    EXPECT_FALSE(shown("tempoText"));
    EXPECT_TRUE(shown("backgroundAudioRow"));
    EXPECT_EQ(text("tempoField"), "120");

    // The cases run in order on the same field: 2000 is clamped to 990 and 12 to 40; 97.1234 is
    // shown rounded to three decimals but applied in full; "fast" cannot be read, so the tempo
    // left by the row before it, 97.1234, stays in force.
    struct Case {
        const char* typed;
        const char* shown;
        double applied;
    } const cases[] = {
        {"2000", "990", 990.0},
        {"12", "40", 40.0},
        {"97.1234", "97.123", 97.1234},
        // Unreadable text applies the tempo shown again.
        {"fast", "97.123", 97.1234},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        submitTempo(QString::fromLatin1(c.typed));
        EXPECT_EQ(text("tempoField"), c.shown);
        // The store and the kernel's atomic tempo must both hold the applied value, not the
        // rounded text.
        EXPECT_EQ(settingsStore().object("AppSetting.tempo"), QVariant(c.applied));
        EXPECT_EQ(unit->kernel()->tempo.load(), c.applied);
    }
}

TEST_F(SettingsScreen, TheApplicationSwitchesBackgroundAudio) {
    makeWindow();
    ASSERT_NE(loadScreen(), nullptr);
    tap("backgroundAudio");
    EXPECT_TRUE(settings->isBackgroundAudioEnabled());
    EXPECT_EQ(settingsStore().object("AppSetting.backgroundAudio"), QVariant(true));
    // The other way round: a change made in C++ must reach the switch's checked state.
    settings->setBackgroundAudioEnabled(false);
    EXPECT_FALSE(find("backgroundAudio")->property("checked").toBool());
}

TEST_F(SettingsScreen, ThePlugInShowsItsHostsTempoAsTextAndTogglesItsTypeCode) {
    makeWindow(audioEffectPlugIn);
    // Set before the screen loads, so the text shows the host's tempo 133.3333 rounded to three
    // decimals, "133.333".
    unit->kernel()->tempo.store(133.3333);
    ASSERT_NE(loadScreen(), nullptr);
    EXPECT_FALSE(shown("tempoField"));
    EXPECT_FALSE(shown("backgroundAudioRow"));
    EXPECT_EQ(text("tempoText"), "133.333");
    EXPECT_EQ(text("sampleRate"), QString::number(unit->vemoSampleRate()));

    EXPECT_EQ(text("plugInType"), "Audio Effect");
    // Each tap on the row toggles between the type's name and its four-character code; the third
    // tap leaves the code showing, so the reload below shows that a new screen starts from the
    // name again.
    tap("plugInTypeRow");
    EXPECT_EQ(text("plugInType"), "aumf");
    tap("plugInTypeRow");
    EXPECT_EQ(text("plugInType"), "Audio Effect");
    tap("plugInTypeRow");
    // Each presentation starts with the name.
    ASSERT_NE(loadScreen(), nullptr);
    EXPECT_EQ(text("plugInType"), "Audio Effect");
}

TEST_F(SettingsScreen, ZoomAndThemeTakeEffectAtOnceAndTheDesignerComesWithTheCustomTheme) {
    makeWindow();
    ASSERT_NE(loadScreen(), nullptr);
    EXPECT_FALSE(shown("themeDesignerRow"));

    // At 125% the unit length grows from 16 to 20 and a 44-high row to 55, without a restart.
    choose("zoomPicker", "125%");
    EXPECT_EQ(settingsStore().object("Theme.Zoom"), QVariant(125));
    EXPECT_EQ(theme().unitLength(), 20.0);
    EXPECT_EQ(find("tempoRow")->height(), 55.0);
    EXPECT_EQ(text("zoomPickerCurrent"), "125%");

    // The selected theme is stored under this key; only the custom theme shows the designer row,
    // and choosing White hides it again and gives the light scheme.
    choose("themePicker", "Custom");
    EXPECT_EQ(settingsStore().object("ColorSettings.Theme.Vemo4"), QVariant("Custom"));
    EXPECT_TRUE(shown("themeDesignerRow"));
    choose("themePicker", "White");
    EXPECT_EQ(theme().background().rawValue(), "F9FAF9");
    EXPECT_EQ(theme().colorScheme(), Theme::ColorScheme::light);
    EXPECT_FALSE(shown("themeDesignerRow"));
}

// In every built-in theme a link row's label stands apart from a value row's label (in the White
// theme the two used to be nearly the same near-black).
TEST_F(SettingsScreen, LinkRowsStandApartFromValueRowsInEveryTheme) {
    makeWindow();
    ASSERT_NE(loadScreen(), nullptr);
    // Each row's text is read from its child named "label"; a missing label records a failure and
    // yields an invalid colour instead of a crash.
    const auto labelColour = [&](const char* row) {
        QQuickItem* label = find(QString::fromLatin1(row))->findChild<QQuickItem*>("label");
        EXPECT_NE(label, nullptr) << row;
        return label != nullptr ? label->property("color").value<QColor>() : QColor();
    };
    for (const ThemeColors colors : {ThemeColors::vemo1, ThemeColors::vemo2, ThemeColors::vemo3,
                                     ThemeColors::vemo4, ThemeColors::white}) {
        SCOPED_TRACE(rawValue(colors).toStdString());
        // Selecting a theme does not recolour by itself; applySelectedTheme makes it take effect
        // before the colours are read.
        theme().setSelectedTheme(colors);
        theme().applySelectedTheme();
        const QColor value = labelColour("sampleRateRow");
        for (const char* link : {"gettingStartedRow", "tutorialsRow", "xRow", "emailRow"}) {
            const QColor accent = labelColour(link);
            // Straight-line distance in RGB with each channel from 0 to 1, so at most √3 ≈ 1.73;
            // at least 0.5 is required between a link label and a value label.
            const double apart =
                std::hypot(accent.redF() - value.redF(), accent.greenF() - value.greenF(),
                           accent.blueF() - value.blueF());
            EXPECT_GE(apart, 0.5) << link << " " << accent.name().toStdString() << " beside "
                                  << value.name().toStdString();
        }
    }
}

TEST_F(SettingsScreen, EveryLinkHandsItsOwnAddressToTheOpener) {
    makeWindow();
    ASSERT_NE(loadScreen(), nullptr);
    const std::pair<const char*, QUrl> links[] = {
        {"tutorialsRow", Links::tutorials()},
        {"changelogRow", Links::changelog()},
        {"faqRow", Links::faqPage()},
        {"submitFeedbackRow", Links::submitFeedback()},
        {"xRow", Links::tovrinOnX()},
        {"instagramRow", Links::tovrinOnInstagram()},
        {"youtubeRow", Links::tovrinOnYoutube()},
        {"threadsRow", Links::tovrinOnThreads()},
        {"reviewRow", Links::appStoreReview()},
        {"betaRow", Links::testFlightInvite()},
        {"artistPresetsRow", Links::artistPresets()},
    };
    for (const auto& [row, url] : links) {
        SCOPED_TRACE(row);
        // Cleared before each tap, so each row must open exactly its own URL, once.
        opened.clear();
        tap(QString::fromLatin1(row));
        EXPECT_EQ(opened, QList<QUrl>{url});
    }
}

TEST_F(SettingsScreen, TheMailToSupportCarriesTheVersionAndTheMenuCopiesTheAddress) {
    makeWindow();
    ASSERT_NE(loadScreen(), nullptr);
    // The email row opens a menu with three choices; each check below opens it again.
    tap("emailRow");
    tap("openMailApp");
    ASSERT_EQ(opened.size(), 1);
    const QUrl mail = opened.front();
    EXPECT_EQ(mail.scheme(), "mailto");
    EXPECT_EQ(mail.path(), TextConstants::supportEmail);
    const QUrlQuery query(mail);
    EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), "Vemo Support");
    const auto version = VemoAudioUnit::versionInformation();
    ASSERT_TRUE(version);
    // The body is two empty lines for the user to write in, then the version line.
    EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded), "\n\nVemo v" + *version);

    // A different string is put on the pasteboard first, so the check proves that the copy wrote
    // the address.
    setPasteboardString("something else");
    tap("emailRow");
    tap("copyEmailAddress");
    EXPECT_EQ(pasteboardString(), TextConstants::supportEmail);

    opened.clear();
    tap("emailRow");
    tap("useOnlineForm");
    EXPECT_EQ(opened, QList<QUrl>{Links::contactForm()});
}

TEST_F(SettingsScreen, GettingStartedOpensTheGuideAndTheCloseButtonClosesTheScreen) {
    makeWindow();
    // Settings is presented first, so the test can see the guide row dismiss it while presenting
    // the user guide.
    mainModel.setSettingsPresented(true);
    QQuickItem* view = loadScreen();
    ASSERT_NE(view, nullptr);
    tap("gettingStartedRow");
    EXPECT_TRUE(mainModel.isUserGuidePresented());
    EXPECT_FALSE(mainModel.isSettingsPresented());

    // Presented again, so the close button's own effect is seen: the flag cleared and dismissed
    // emitted exactly once.
    mainModel.setSettingsPresented(true);
    QSignalSpy dismissed(view, SIGNAL(dismissed()));
    tap("closeButton");
    EXPECT_FALSE(mainModel.isSettingsPresented());
    EXPECT_EQ(dismissed.size(), 1);
}

// ---- The theme designer -----------------------------------------------------------------------

class ThemeDesignerScreen : public SettingsScreen {
protected:
    /// The settings screen with the custom theme (still the White colours), the designer
    /// pushed.
    void openDesigner() {
        makeWindow();
        // Custom is applied before the screen loads, since the designer row is shown only for the
        // custom theme; its colours are still White's, which gives the light scheme.
        theme().setSelectedTheme(ThemeColors::custom);
        theme().applySelectedTheme();
        ASSERT_NE(loadScreen(), nullptr);
        tap("themeDesignerRow");
        // The designer is pushed onto an animated stack; finding it before the push settles could
        // fail.
        settle();
        ASSERT_NE(find("themeDesigner"), nullptr);
    }

    // The five stored custom colours in a fixed order; a missing key yields an empty string, so
    // the lists before and after can be compared.
    QStringList storedColors() {
        QStringList texts;
        for (const char* key : {"ParameterTitle", "ParameterValue", "ControlForeground",
                                "ControlBackground", "Background"})
            texts.append(settingsStore()
                             .object(QStringLiteral("ColorSettings.Theme.Custom.") + key)
                             .value_or(QVariant())
                             .toString());
        return texts;
    }
};

TEST_F(ThemeDesignerScreen, ADarkMainBackgroundIsStoredAndFlipsTheScheme) {
    openDesigner();
    ASSERT_EQ(theme().colorScheme(), Theme::ColorScheme::light);
    tap("backgroundRow");
    QQuickItem* square = find("backgroundSquare");
    ASSERT_NE(square, nullptr);
    ASSERT_TRUE(square->isVisible());
    // The square's lower edge is black, whatever the hue.
    click(square->mapToScene(QPointF(2, square->height() - 1)));
    EXPECT_EQ(theme().colorScheme(), Theme::ColorScheme::dark);
    const auto stored = settingsStore().object("ColorSettings.Theme.Custom.Background");
    ASSERT_TRUE(stored);
    // The background is stored as the colour's raw text, and a near-black background flips the
    // scheme to dark.
    EXPECT_EQ(*stored, QVariant(theme().background().rawValue()));
    EXPECT_LT(theme().background().luminance(), 0.01);
}

TEST_F(ThemeDesignerScreen, CopyThenPasteChangesNoColourAndNoStoredText) {
    openDesigner();
    const QString before = theme().themeText();
    const QStringList storedBefore = storedColors();
    tap("copyButton");
    // Copy puts the theme's full text on the pasteboard; pasting it back must change neither the
    // colours nor the stored keys.
    EXPECT_EQ(pasteboardString(), before);
    tap("pasteButton");
    EXPECT_EQ(theme().themeText(), before);
    EXPECT_EQ(storedColors(), storedBefore);
}

TEST_F(ThemeDesignerScreen, ArtistThemesOpensItsPageAndTheBackButtonReturns) {
    openDesigner();
    tap("artistThemesRow");
    EXPECT_EQ(opened, QList<QUrl>{Links::artistThemes()});
    // Back pops the designer; once the stack settles, the settings page's rows are visible again.
    tap("backButton");
    settle();
    EXPECT_TRUE(shown("tempoRow"));
}

} // namespace
} // namespace vemo::test
