// The application's window: its menu commands with their shortcuts, which reach the window's
// view controller only once the unit is there and never while a text field takes the key, and
// the preset files named on the command line.

#include "VemoLibrary/browser/PresetBrowserViewModel.h"
#include "VemoLibrary/main/VemoViewController.h"
#include "VemoLibrary/presets/PresetManager.h"
#include "VemoLibrary/theme/MainViewInfo.h"
#include "VemoLibrary/theme/MainViewModel.h"
#include "app/MenuCommands.h"
#include "app/VemoApp.h"
#include "platform/audioengine/FakeAudioDriver.h"
#include "tests/app/HostedVemoUnit.h"
#include "tests/qml/support/MessageCatcher.h"

#include <QFile>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace vemo {
namespace {

// Each test calls start() before anything else. The destructor then removes the application and
// fails the test if any message was caught while it ran, so a new warning anywhere in building,
// using or tearing down the window shows as a failure.
class ApplicationWindowTest : public ::testing::Test {
protected:
    /// The application with the real unit over temporary folders, a fake audio device and no
    /// MIDI input; shown, and waited for until its window is built.
    void start(QStringList presetFiles = {}) {
        // Two option sets go in: ApplicationOptions carries the preset files to import, and the
        // wrapper options carry the unit factory, the engine's drivers and state file, and MIDI.
        // Both are moved into the VemoApp constructor.
        ApplicationOptions options;
        options.presetFiles = std::move(presetFiles);
        VemoViewControllerWrapper::Options wrapper;
        wrapper.unitFactory = hosted.factory();
        // The init-capture copies the shared_ptr, so every driver the engine makes from this
        // factory shares the fixture's single FakeAudioDevice.
        wrapper.engine.drivers = {[d = device] { return std::make_unique<FakeAudioDriver>(d); }};
        // The state file sits in the fresh temporary directory, so every test starts with no saved
        // state. That is why the engine prints the note captured just below.
        wrapper.engine.settingsFile = directory.filePath("state.ini");
        wrapper.midi.enabled = false;
        ::testing::internal::CaptureStdout(); // the engine's note that no state was saved
        app = std::make_unique<VemoApp>(options, std::move(wrapper));
        app->show();
        QSignalSpy built(&controller(), &VemoViewController::windowBuilt);
        // If the window was built before the spy connected, windowBuilt has already fired and
        // waiting would only time out, so a non-null mainView counts as built. Otherwise it waits
        // up to ten seconds. EXPECT rather than ASSERT lets start() go on, so the captured output
        // is still released.
        EXPECT_TRUE(controller().mainView() != nullptr || built.wait(10000));
        ::testing::internal::GetCapturedStdout();
        // Key clicks are sent to this window and its shortcuts act only while it is active.
        // QTRY_VERIFY processes events while polling until activation arrives or it times out.
        app->window().requestActivate();
        QTRY_VERIFY(app->window().isActive());
    }
    ~ApplicationWindowTest() override {
        // Resetting the app here, before the members are destroyed, lets the catcher still see any
        // messages the teardown produces. It also removes the app before the temporary directory
        // that holds its state file.
        app.reset();
        // Runs the deleteLater deletions that the teardown posted, so their warnings are caught
        // before the check below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QStringList said = messages.take();
        // Every caught message is printed, one per line, to show what was said.
        EXPECT_TRUE(said.isEmpty()) << said.join('\n').toStdString();
    }

    // Valid only after start(), because app is null until then.
    VemoViewController& controller() { return app->wrapper().wrapped(); }
    // Dereferences without a check, so it may be used only once the window is built and the view
    // model exists.
    MainViewModel& flags() { return *controller().mainViewModel(); }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Processing events after the click lets queued reactions to the key land before the next
        // expectation reads the flags.
        QTest::keyClick(&app->window(), key, modifiers);
        QCoreApplication::processEvents();
    }
    void keyText(char character, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Sends a character rather than a key code, so a focused text field receives it as typed
        // text.
        QTest::keyClick(&app->window(), character, modifiers);
        QCoreApplication::processEvents();
    }

    test::MessageCatcher messages;
    test::HostedVemoUnit hosted;
    QTemporaryDir directory;
    // Shared so that this fixture and the driver the engine creates hold the same device.
    std::shared_ptr<FakeAudioDevice> device = std::make_shared<FakeAudioDevice>();
    std::unique_ptr<VemoApp> app;
};

// Settings ends in the single ellipsis character U+2026, not three dots. The File items are maps
// with "title" and "shortcut" keys, and both lists are compared in order.
TEST(MenuCommandsTest, TheCommandsReadAsTheApplicationsMenusShowThem) {
    EXPECT_EQ(MenuCommands::aboutTitle(), "About Vemo");
    EXPECT_EQ(MenuCommands::settingsTitle(), "Settings\u2026");
    EXPECT_EQ(MenuCommands::settingsShortcut(), "Ctrl+,");
    EXPECT_EQ(MenuCommands::userGuideTitle(), "Getting Started with Vemo");
    EXPECT_EQ(MenuCommands::userGuideShortcuts(), (QStringList{"?", "Shift+?"}));
    QStringList titles, shortcuts;
    for (const QVariant& item : MenuCommands::fileMenuItems()) {
        titles.append(item.toMap().value("title").toString());
        shortcuts.append(item.toMap().value("shortcut").toString());
    }
    EXPECT_EQ(titles,
              (QStringList{"Save Preset", "Save & Export", "Create Group", "Preset Search"}));
    EXPECT_EQ(shortcuts, (QStringList{"Ctrl+S", "Ctrl+E", "Ctrl+G", "Ctrl+F"}));
}

// No unit is created here, so the controller has no main view model. Shortcuts and direct command
// calls must leave it that way and must not open the browser.
TEST(MenuCommandsTest, BeforeTheUnitEveryCommandDoesNothing) {
    test::MessageCatcher messages;
    test::TemporarySettings settings;
    VemoViewController viewController;
    MenuCommands commands(viewController);
    // The menu bar item belongs to the test, which deletes it itself before checking messages.
    QQuickItem* menuBar = VemoApp::installMenuBar(viewController, commands);
    ASSERT_NE(menuBar, nullptr);
    QQuickWindow& window = *viewController.viewWindow();
    window.resize(800, 600);
    window.show();
    window.requestActivate();
    QTRY_VERIFY(window.isActive());
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_Comma, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_Question);
    commands.showAbout();
    // Index 3 is the fourth File item, Preset Search, going by the order the previous test checks.
    // With a unit present it would open the browser, which is why the browser-visible flag is
    // checked next.
    commands.performFileMenuItem(3);
    EXPECT_EQ(viewController.mainViewModel(), nullptr);
    EXPECT_FALSE(viewController.mainViewInfo().isPresetBrowserVisible());
    EXPECT_GT(menuBar->height(), 0.0);
    // With a 600-pixel-high window, the view gets 600 minus the bar's height. For example, a
    // 30-pixel bar leaves 570.
    EXPECT_EQ(viewController.mainViewInfo().windowSize().height(), 600.0 - menuBar->height())
        << "the view starts below the menu bar";
    delete menuBar;
    EXPECT_TRUE(messages.take().isEmpty());
}

TEST_F(ApplicationWindowTest, TheShortcutsReachTheWindowsScreensAndPresetActions) {
    start();
    MainViewInfo& info = controller().mainViewInfo();
    PresetBrowserViewModel& browser = *controller().presetBrowserViewModel();

    // Ctrl+Comma presents Settings. "?" then presents the guide and replaces Settings, which the
    // test expects to close.
    key(Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_TRUE(flags().isSettingsPresented());
    key(Qt::Key_Question);
    EXPECT_TRUE(flags().isUserGuidePresented()) << "\"?\"";
    EXPECT_FALSE(flags().isSettingsPresented());
    // The flag is cleared by hand so the Shift variant is judged on its own and not on the state
    // the plain key left behind.
    flags().setUserGuidePresented(false);
    key(Qt::Key_Question, Qt::ShiftModifier);
    EXPECT_TRUE(flags().isUserGuidePresented()) << "Shift and \"?\"";
    flags().setUserGuidePresented(false);

    // Ctrl+S and Ctrl+E leave the browser shut and post a text request. Ctrl+G and Ctrl+F also
    // open the browser.
    const struct {
        Qt::Key key;
        PresetBrowserAction action;
        bool opensBrowser;
    } fileCommands[] = {
        {Qt::Key_S, PresetBrowserAction::savePreset, false},
        {Qt::Key_E, PresetBrowserAction::saveAndExportPreset, false},
        {Qt::Key_G, PresetBrowserAction::createGroup, true},
        {Qt::Key_F, PresetBrowserAction::presetSearch, true},
    };
    for (const auto& command : fileCommands) {
        // Both the browser visibility and the pending request are reset before each key, so every
        // row of the table is checked from the same start.
        info.setPresetBrowserVisible(false);
        browser.setTextInputModel(std::nullopt);
        key(command.key, Qt::ControlModifier);
        EXPECT_EQ(info.isPresetBrowserVisible(), command.opensBrowser);
        if (command.action == PresetBrowserAction::presetSearch) {
            // The browser's search field takes the request as it appears.
            EXPECT_FALSE(browser.textInputModel()) << "the search field took the request";
            continue;
        }
        ASSERT_TRUE(browser.textInputModel()) << static_cast<int>(command.action);
        EXPECT_EQ(browser.textInputModel()->action, command.action);
    }

    // Menu items are found by objectName. Invoking their "triggered" signal stands for a click.
    auto* about = app->menuBar()->findChild<QObject*>("aboutItem");
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->property("text").toString(), "About Vemo");
    QMetaObject::invokeMethod(about, "triggered");
    EXPECT_TRUE(flags().isAboutViewPresented());
}

// The guide takes Escape as soon as it shows, however it was opened: by its key with or
// without Shift, or from the Help menu.
TEST_F(ApplicationWindowTest, EscapeClosesTheGuideHoweverItWasOpened) {
    start();
    // Found once and captured as a plain pointer by the Help-menu lambda. The key lambdas capture
    // this so they can call key().
    auto* guideItem = app->menuBar()->findChild<QObject*>("userGuideItem");
    ASSERT_NE(guideItem, nullptr);
    const struct {
        const char* how;
        std::function<void()> open;
    } openings[] = {
        {"Shift and \"?\"", [this] { key(Qt::Key_Question, Qt::ShiftModifier); }},
        {"\"?\"", [this] { key(Qt::Key_Question); }},
        {"the Help menu", [guideItem] { QMetaObject::invokeMethod(guideItem, "triggered"); }},
    };
    for (const auto& opening : openings) {
        opening.open();
        ASSERT_TRUE(flags().isUserGuidePresented()) << opening.how;
        key(Qt::Key_Escape);
        EXPECT_FALSE(flags().isUserGuidePresented()) << opening.how;
        // Cleared and followed by event processing, so the next way of opening starts from a
        // closed guide even if Escape failed to close it.
        flags().setUserGuidePresented(false);
        QCoreApplication::processEvents();
    }
}

TEST_F(ApplicationWindowTest, AQuestionMarkTypedIntoATextFieldIsText) {
    start();
    // The field is compiled in the controller's own engine and parented to the window's content.
    // The unique_ptr deletes it when the test body ends, before the fixture's destructor checks
    // messages.
    QQmlComponent component(controller().engine());
    component.setData("import QtQuick.Controls\nTextField { width: 200 }", QUrl());
    std::unique_ptr<QQuickItem> field(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_TRUE(field);
    field->setParentItem(app->window().contentItem());
    field->forceActiveFocus();
    keyText('?', Qt::ShiftModifier);
    keyText('?');
    EXPECT_EQ(field->property("text").toString(), "??");
    EXPECT_FALSE(flags().isUserGuidePresented());
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(controller().presetBrowserViewModel()->textInputModel())
        << "a command key is no text";
}

TEST_F(ApplicationWindowTest, PresetFilesNamedOnTheCommandLineAreImportedOnceTheUnitIsThere) {
    const QString file = directory.filePath("My Lead.vemo");
    // The factory preset is copied from the Qt resource to a path named "My Lead.vemo". After
    // import the store selects it under the name without its extension. Its url lies in the user
    // presets folder, so the store holds its own copy rather than pointing at this file.
    ASSERT_TRUE(QFile::copy(":/FactoryPresets/Default_Instrument", file));
    start({file});
    const PresetManager& store = controller().presetBrowserViewModel()->presetManager();
    EXPECT_EQ(store.selectedPresetPath().name(), "My Lead");
    const std::optional<QString> copy = store.url(store.selectedPresetPath());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->startsWith(store.userPresetsFolder())) << copy->toStdString();
    EXPECT_TRUE(QFile::exists(*copy));
    EXPECT_FALSE(controller().presetBrowserViewModel()->error());
}

} // namespace
} // namespace vemo
