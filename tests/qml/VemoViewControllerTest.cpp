// The window's view controller: the window is built once whatever the order of the unit and
// the view, a failed load shows its alert at every appearance, the layout keeps the window's
// state current, and what the application's menus call.

#include "VemoLibrary/browser/PresetBrowserViewModel.h"
#include "VemoLibrary/presets/PresetManager.h"
#include "VemoLibrary/screens/ErrorAlertModifier.h"
#include "VemoLibrary/screens/MusicalKeyboardModel.h"
#include "VemoLibrary/theme/MainViewInfo.h"
#include "VemoLibrary/theme/MainViewModel.h"
#include "VemoLibrary/theme/Settings.h"
#include "tests/qml/support/WindowFixture.h"

#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QThread>

#include <atomic>
#include <thread>

namespace vemo::test {
namespace {

using ViewController = WindowFixture;

/// The views the controller hosts in its own view.
int hostedViewCount(VemoViewController& controller) {
    // Counts the direct child items of the controller's internal view, or 0 before that view
    // exists; the tests expect exactly one, the window's main view.
    return controller.internalView() != nullptr
               ? static_cast<int>(controller.internalView()->childItems().size())
               : 0;
}

TEST_F(ViewController, TheUnitFirstBuildsTheWindowWhenTheViewLoads) {
    // Making the unit does not hand it over at once; the load result reaches the controller only
    // on a later turn of the event loop.
    const VemoAudioUnit::MakeResult made = controller().createAudioUnit(pluginInstrument());
    ASSERT_TRUE(made.unit);
    EXPECT_FALSE(controller().audioUnitLoadResult()) << "handed over in a later turn";
    // Runs the event loop so the queued load result is delivered.
    spin();
    ASSERT_TRUE(controller().audioUnitLoadResult());
    EXPECT_EQ(controller().mainView(), nullptr) << "no view yet";
    // Before loadView no preferred size is reported.
    EXPECT_EQ(controller().preferredContentSize(), QSizeF());

    // Loading the view with a unit already present builds the window at once and sets the 1024 by
    // 1024 preferred size.
    controller().loadView();
    EXPECT_EQ(controller().preferredContentSize(), QSizeF(1024, 1024));
    EXPECT_NE(controller().mainView(), nullptr);
    EXPECT_EQ(hostedViewCount(controller()), 1);
    // A plug-in instrument starts with the musical keyboard off.
    EXPECT_FALSE(controller().mainViewInfo().isMusicalKeyboardEnabled()) << "the plug-in's default";
}

TEST_F(ViewController, TheViewFirstBuildsTheWindowWhenTheUnitArrives) {
    // With no unit yet, loading the view builds nothing; the window waits for the unit.
    controller().loadView();
    EXPECT_EQ(controller().mainView(), nullptr);
    // The host holds the unit: the window takes only a unit someone still holds.
    const VemoAudioUnit::MakeResult made = controller().createAudioUnit(pluginInstrument());
    ASSERT_TRUE(made.unit);
    // The unit reaches the controller on this later turn, and the window is built then.
    spin();
    EXPECT_NE(controller().mainView(), nullptr);
    EXPECT_EQ(hostedViewCount(controller()), 1);
}

TEST_F(ViewController, TheSameUnitAgainAddsNothingAndAnotherReplacesTheWindow) {
    // The test holds first, so it outlives the window built from it and its stored state can be
    // read after that window is replaced.
    const auto first = makeUnit();
    controller().setAudioUnitLoadResult(VemoViewController::LoadResult(first));
    controller().loadView();
    // A QPointer becomes null when its object is deleted, which is how the test sees the old
    // window and model taken down.
    const QPointer<QQuickItem> firstView = controller().mainView();
    const QPointer<MainViewModel> firstModel = controller().mainViewModel();
    ASSERT_TRUE(firstView);
    // Counts windowBuilt from here on, so the first build is not included.
    QSignalSpy built(&controller(), &VemoViewController::windowBuilt);

    // The same unit again is recognised: no rebuild and no second hosted view.
    controller().setAudioUnitLoadResult(VemoViewController::LoadResult(first));
    EXPECT_EQ(controller().mainView(), firstView.data());
    EXPECT_EQ(hostedViewCount(controller()), 1);
    EXPECT_EQ(built.count(), 0);

    // Set on the first window so its state can later be seen saved in the first unit.
    controller().mainViewInfo().setPresetBrowserVisible(true);
    const auto second = makeUnit();
    // A different unit replaces the window: the old view and model are deleted, one view stays
    // hosted, one build is signalled, and the settings now point at the second unit.
    controller().setAudioUnitLoadResult(VemoViewController::LoadResult(second));
    EXPECT_TRUE(firstView.isNull()) << "the old window is taken down";
    EXPECT_TRUE(firstModel.isNull());
    EXPECT_EQ(hostedViewCount(controller()), 1);
    EXPECT_EQ(built.count(), 1);
    ASSERT_NE(controller().settings(), nullptr);
    EXPECT_EQ(controller().settings()->audioUnit(), second);
    const QVariantMap lastState{{QStringLiteral("presetBrowser"), true},
                                {QStringLiteral("musicalKeyboard"), true}};
    // The old unit's UI state is what its window last showed, kept when that window was replaced.
    EXPECT_EQ(first->presetManager().currentDocumentUIState()->save(), lastState)
        << "the old unit keeps the state its window had";
    // A change in the new window must not reach the first unit's store, which shows the old link
    // was cut.
    controller().mainViewInfo().setPresetBrowserVisible(false);
    EXPECT_EQ(first->presetManager().currentDocumentUIState()->save(), lastState)
        << "the old unit's store no longer reads this window";
    // The second unit's store already holds state from its own window.
    EXPECT_FALSE(second->presetManager().currentDocumentUIState()->save().isEmpty());
}

TEST_F(ViewController, AClosedWindowLeavesItsStateToTheUnitForTheHostAndTheNextWindow) {
    // A plug-in's window closes while the host keeps the unit, saves its project and opens
    // the window again.
    const auto unit = makeUnit(pluginInstrument());
    const QVariantMap shown{{QStringLiteral("presetBrowser"), true},
                            {QStringLiteral("musicalKeyboard"), true}};
    {
        // A local controller; the end of its scope closes the window.
        VemoViewController closing;
        closing.setAudioUnitLoadResult(VemoViewController::LoadResult(unit));
        closing.loadView();
        // Lets the window finish building before its state is changed.
        spin();
        closing.mainViewInfo().setPresetBrowserVisible(true);
        closing.mainViewInfo().setMusicalKeyboardEnabled(true);
    }
    // Once the controller is destroyed, the unit's UI state holds what the window showed, and the
    // unit's full state carries the same map under documentState for the host to save.
    EXPECT_EQ(unit->presetManager().currentDocumentUIState()->save(), shown);
    ASSERT_TRUE(unit->fullState());
    EXPECT_EQ(unit->fullState()->value(QStringLiteral("documentState")).toMap(), shown);

    // A second controller with the same unit restores both flags from that state.
    VemoViewController reopened;
    reopened.setAudioUnitLoadResult(VemoViewController::LoadResult(unit));
    reopened.loadView();
    spin();
    EXPECT_TRUE(reopened.mainViewInfo().isPresetBrowserVisible());
    EXPECT_TRUE(reopened.mainViewInfo().isMusicalKeyboardEnabled());
}

TEST_F(ViewController, AnUnsupportedComponentTypeLeavesNothingBehind) {
    // An effect component type is refused: no unit, an error instead.
    const VemoAudioUnit::MakeResult made = controller().createAudioUnit(
        {kAudioUnitType_Effect, fourCharCode("VemP"), componentManufacturer, 0, 0});
    EXPECT_FALSE(made.unit);
    EXPECT_TRUE(made.error);
    // Loading the view afterwards still builds nothing, as no result ever arrives.
    controller().loadView();
    spin();
    EXPECT_FALSE(controller().audioUnitLoadResult());
    EXPECT_EQ(controller().mainView(), nullptr);
}

TEST_F(ViewController, AUnitMadeOnAWorkerThreadArrivesWithItsObjectsOnTheMainThread) {
    controller().loadView();
    VemoAudioUnit::MakeResult made;
    // Atomic because the worker thread writes it while the main thread polls it.
    std::atomic<bool> done = false;
    std::thread host([&] {
        // Called off the main thread, as a host may do.
        made = controller().createAudioUnit(pluginInstrument());
        done = true;
    });
    // The unit's construction waits for the main thread meanwhile.
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    host.join();
    ASSERT_TRUE(made.unit);
    QThread* mainThread = QCoreApplication::instance()->thread();
    // The unit and its module grid live on the main thread although they were made on the worker.
    EXPECT_EQ(made.unit->thread(), mainThread);
    EXPECT_EQ(made.unit->moduleGrid().thread(), mainThread);
    spin();
    ASSERT_NE(controller().mainView(), nullptr);
    // The window built for that unit also puts its browser model on the main thread.
    EXPECT_EQ(controller().presetBrowserViewModel()->thread(), mainThread);
}

TEST_F(ViewController, AFailedLoadShowsItsAlertWithOneOKAtEveryAppearance) {
    // A load result holding an error instead of a unit.
    controller().setAudioUnitLoadResult(
        VemoViewController::LoadResult(VemoError("Audio Unit Load Failed", "The reason.")));
    QQuickWindow& window = showWindow();
    EXPECT_EQ(controller().mainView(), nullptr) << "nothing is built";
    // Two appearances: the alert must come back after a hide and show even though it was dismissed
    // the first time.
    for (int appearance = 0; appearance < 2; ++appearance) {
        auto* dialog = findInWindow<QObject>("errorAlertDialog");
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->property("visible").toBool()) << appearance;
        EXPECT_TRUE(controller().loadErrorAlert().isPresented());
        EXPECT_EQ(controller().loadErrorAlert().title(), "Audio Unit Load Failed");
        EXPECT_EQ(controller().loadErrorAlert().message(), "The reason.");
        const QList<QObject*> buttons =
            window.contentItem()->findChildren<QObject*>("errorAlertOK");
        // Exactly one OK button, so a reappearance does not stack a second alert.
        ASSERT_EQ(buttons.size(), 1);
        EXPECT_EQ(buttons[0]->property("text").toString(), "OK");

        clickInWindow(centreOf(*qobject_cast<QQuickItem*>(buttons[0])));
        EXPECT_FALSE(controller().loadErrorAlert().isPresented());
        EXPECT_FALSE(dialog->property("visible").toBool());

        // Hiding and showing the window counts as a new appearance, which presents the load error
        // again.
        window.hide();
        spin();
        window.show();
        spin();
    }
}

TEST_F(ViewController, EveryLayoutPassWritesTheSizeAndTheKeyboardsWidthAndChangedInsetsOnly) {
    // Shown at 800 by 600; the layout pass writes the window size, the main view's size and the
    // keyboard's available width.
    QQuickWindow& window = showBuiltWindow({800, 600});
    MainViewInfo& info = controller().mainViewInfo();
    EXPECT_EQ(info.windowSize(), QSizeF(800, 600));
    EXPECT_EQ(controller().mainView()->size(), QSizeF(800, 600));
    EXPECT_EQ(controller().musicalKeyboardModel().availableWidth(), 800.0);

    QSignalSpy insets(&info, &MainViewInfo::windowSafeAreaInsetsChanged);
    // The resize triggers a layout pass that updates the size and keyboard width to 700 by 500.
    window.resize(700, 500);
    spin();
    EXPECT_EQ(info.windowSize(), QSizeF(700, 500));
    EXPECT_EQ(controller().musicalKeyboardModel().availableWidth(), 700.0);
    // A layout pass with unchanged insets emits no inset change.
    controller().viewDidLayoutSubviews();
    EXPECT_EQ(insets.count(), 0);
    // A leading inset of 10 emits once; the next layout pass sees nothing new and emits nothing
    // more.
    controller().setSafeAreaInsets({10, 0, 0, 0});
    EXPECT_EQ(insets.count(), 1);
    controller().viewDidLayoutSubviews();
    EXPECT_EQ(insets.count(), 1);
    EXPECT_EQ(info.windowSafeAreaLeading(), 10.0);

    // A header above the view takes its height from the view.
    QQuickItem header;
    header.setHeight(30);
    controller().setHeaderItem(&header);
    EXPECT_EQ(info.windowSize(), QSizeF(700, 470));
    EXPECT_EQ(header.width(), 700.0);
    controller().setHeaderItem(nullptr);
    EXPECT_EQ(info.windowSize(), QSizeF(700, 500));
}

TEST_F(ViewController, TheWindowsVisibilityFollowsItsAppearance) {
    QQuickWindow& window = showBuiltWindow();
    EXPECT_TRUE(controller().mainViewInfo().isMainViewVisible());
    EXPECT_NE(findInWindow("mainViewContent"), nullptr);
    // Hiding the window marks the main view invisible and unloads its content.
    window.hide();
    spin();
    EXPECT_FALSE(controller().mainViewInfo().isMainViewVisible());
    EXPECT_EQ(findInWindow("mainViewContent"), nullptr) << "nothing is drawn off screen";
}

TEST_F(ViewController, TheFileMenusActionsAskForANameAndOpenTheBrowserWhereTheyShould) {
    // With no window built, the action is ignored.
    controller().performPresetBrowserAction(PresetBrowserAction::savePreset); // no unit: nothing
    showBuiltWindow();
    PresetBrowserViewModel& browser = *controller().presetBrowserViewModel();
    MainViewInfo& info = controller().mainViewInfo();
    const PresetManager& store = browser.presetManager();
    using Request = PresetBrowserViewModel::TextInputModel;

    controller().performPresetBrowserAction(PresetBrowserAction::savePreset);
    ASSERT_TRUE(browser.textInputModel());
    // Saving asks for a name prefilled with the selected preset's name, in the selected group.
    EXPECT_EQ(*browser.textInputModel(), (Request{PresetBrowserAction::savePreset,
                                                  store.selectedPresetPath().name(),
                                                  store.selectedGroup()}));
    // Makes sure the prefilled name is not empty, so the comparison above checked a real name.
    EXPECT_FALSE(store.selectedPresetPath().name().isEmpty());
    EXPECT_FALSE(info.isPresetBrowserVisible()) << "saving leaves the browser as it is";

    // While the save request is pending, a rename does not replace it.
    controller().performPresetBrowserAction(PresetBrowserAction::renamePreset);
    EXPECT_EQ(browser.textInputModel()->action, PresetBrowserAction::savePreset) << "no request";

    // A search does replace the pending request, with empty text, and opens the preset browser.
    controller().performPresetBrowserAction(PresetBrowserAction::presetSearch);
    EXPECT_EQ(*browser.textInputModel(),
              (Request{PresetBrowserAction::presetSearch, QString(), store.selectedGroup()}));
    EXPECT_TRUE(info.isPresetBrowserVisible());
}

TEST_F(ViewController, TheScreensOfTheMenusWithdrawEachOther) {
    // Ignored, as no window exists yet.
    controller().presentSettings(); // before the window: nothing
    showBuiltWindow();
    MainViewModel& flags = *controller().mainViewModel();
    controller().presentAboutView();
    EXPECT_TRUE(flags.isAboutViewPresented());
    EXPECT_TRUE(controller().isAboutViewShown());
    // Presenting settings withdraws the About screen and the user guide; spin gives the controller
    // its turn to take the About view down.
    controller().presentSettings();
    spin();
    EXPECT_FALSE(flags.isAboutViewPresented());
    EXPECT_FALSE(flags.isUserGuidePresented());
    EXPECT_TRUE(flags.isSettingsPresented());
    EXPECT_FALSE(controller().isAboutViewShown()) << "the controller took the About screen down";
    // The user guide in turn withdraws settings.
    controller().presentUserGuide();
    EXPECT_TRUE(flags.isUserGuidePresented());
    EXPECT_FALSE(flags.isSettingsPresented());
}

TEST_F(ViewController, TheAboutScreenIsASheetWhoseCloseButtonClearsItsRequest) {
    showBuiltWindow();
    controller().presentAboutView();
    spin();
    auto* sheet = findInWindow<QObject>("aboutSheet");
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->property("visible").toBool());
    // The sheet is 300 by 300 and its close button 44 by 44.
    EXPECT_EQ(sheet->property("width").toDouble(), 300.0);
    EXPECT_EQ(sheet->property("height").toDouble(), 300.0);
    auto* close = findInWindow("aboutCloseButton");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->size(), QSizeF(44, 44));
    // The button's top right corner in scene coordinates must equal that of the sheet's content.
    const QPointF sheetCorner = close->mapToScene({44, 0});
    const QQuickItem* sheetContent = close->parentItem();
    EXPECT_EQ(sheetCorner, sheetContent->mapToScene({sheetContent->width(), 0}))
        << "in the top trailing corner";

    // Closing clears the presented flag and removes the sheet's content, the button included.
    clickInWindow(centreOf(*close));
    EXPECT_FALSE(controller().mainViewModel()->isAboutViewPresented());
    EXPECT_FALSE(controller().isAboutViewShown());
    EXPECT_EQ(findInWindow("aboutCloseButton"), nullptr);

    // The cleared request can be made again, and the sheet shows a second time.
    controller().presentAboutView();
    spin();
    EXPECT_TRUE(controller().isAboutViewShown()) << "and again";
}

} // namespace
} // namespace vemo::test
