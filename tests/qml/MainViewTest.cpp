// The main view and its toolbar in a built window: the columns' widths, the keyboard strip, the
// toolbar's one or two rows, its buttons and what they present, and the window's confirmation.

#include "VemoLibrary/grid/ModuleGrid.h"
#include "VemoLibrary/main/ToolbarLayout.h"
#include "VemoLibrary/main/VemoLabViewModel.h"
#include "VemoLibrary/screens/ConfirmationDialogViewModel.h"
#include "VemoLibrary/theme/MainViewInfo.h"
#include "VemoLibrary/theme/MainViewModel.h"
#include "VemoLibrary/theme/Theme.h"
#include "tests/qml/support/WindowFixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QQuickItem>
#include <QTest>

namespace vemo::test {
namespace {

class MainViewTest : public WindowFixture {
protected:
    QQuickItem& item(const QString& objectName) {
        QQuickItem* found = findInWindow(objectName);
        EXPECT_NE(found, nullptr) << objectName.toStdString();
        static QQuickItem none;
        return found != nullptr ? *found : none;
    }
    ToolbarLayout& toolbarLayout() {
        return *item("toolbar").property("layout").value<ToolbarLayout*>();
    }
    ModuleGrid& grid() { return controller().settings()->audioUnit()->moduleGrid(); }
    /// The row a toolbar item sits in: 0 for the first, 1 for the second.
    int rowOf(const QQuickItem& button) {
        const QQuickItem& toolbar = item("toolbar");
        return button.mapToItem(&toolbar, QPointF(0, 0)).y() >= controller().theme().topBarHeight()
                   ? 1
                   : 0;
    }
    /// Whether the item ends its row: nothing to its right but the window's edge.
    bool endsRow(const QQuickItem& button) {
        const double right = button.mapToItem(&item("toolbar"), QPointF(button.width(), 0)).x();
        return std::abs(right - item("toolbar").width()) < 0.5;
    }
};

TEST_F(MainViewTest, TheBrowserColumnAndTheLanesShareTheWidth) {
    showBuiltWindow({1024, 768});
    MainViewInfo& info = controller().mainViewInfo();
    EXPECT_FALSE(item("presetBrowserSlot").isVisible());
    EXPECT_EQ(item("moduleGridSlot").width(), 1024.0);

    info.setPresetBrowserVisible(true);
    QTRY_COMPARE(item("presetBrowserSlot").width(), 268.0);
    EXPECT_EQ(item("moduleGridSlot").width(), 1024.0 - 268.0);
    EXPECT_EQ(item("moduleGridSlot").x(), 268.0);

    controller().viewWindow()->resize(300, 768);
    QTRY_COMPARE(item("moduleGridSlot").width(), 256.0);
    EXPECT_EQ(item("presetBrowserSlot").width(), 268.0) << "the lanes run past the window";
}

// The main view adds no animation of its own to the browser column: a host's restored state
// shows it at once, the selector's disclosure button moves it with its own animation.
TEST_F(MainViewTest, TheBrowserColumnMovesOnlyAsItsChangerAsks) {
    showBuiltWindow({1024, 768});
    MainViewInfo& info = controller().mainViewInfo();
    QQuickItem& column = item("presetBrowserSlot");
    info.restoreUIState({{"presetBrowser", true}});
    spin();
    EXPECT_EQ(column.width(), 268.0) << "at once";
    info.restoreUIState({{"presetBrowser", false}});
    spin();
    EXPECT_EQ(column.width(), 0.0);
    EXPECT_FALSE(column.isVisible());

    QQuickItem& lanes = item("moduleGridSlot");
    clickInWindow(centreOf(item("presetBrowserToggle")));
    ASSERT_TRUE(info.isPresetBrowserVisible());
    bool between = false;
    const QDeadlineTimer deadline(3000);
    while (column.width() != 268.0 && !deadline.hasExpired()) {
        between = between || (column.width() > 0.0 && column.width() < 268.0);
        EXPECT_EQ(lanes.x(), column.width()) << "the lanes move with the column";
        QTest::qWait(5);
    }
    EXPECT_TRUE(between) << "the disclosure button's animation";
    EXPECT_EQ(column.width(), 268.0);
}

TEST_F(MainViewTest, TheKeyboardButtonShowsAndHidesTheKeyboardStrip) {
    showBuiltWindow({1024, 768});
    MainViewInfo& info = controller().mainViewInfo();
    ASSERT_TRUE(info.isMusicalKeyboardEnabled()) << "on in the application";
    EXPECT_NE(findInWindow("musicalKeyboardSlot"), nullptr);
    QTRY_COMPARE(item("musicalKeyboardArea").height(), 1.0 + 7.5 * 16 + 44);

    QQuickItem& button = item("keyboardButton");
    clickInWindow(centreOf(button));
    EXPECT_FALSE(info.isMusicalKeyboardEnabled());
    QTRY_COMPARE(item("musicalKeyboardArea").height(), 0.0);
    QTRY_VERIFY(findInWindow("musicalKeyboardSlot") == nullptr);
    clickInWindow(centreOf(button));
    EXPECT_TRUE(info.isMusicalKeyboardEnabled());
    EXPECT_EQ(button.property("imageName").toString(), "pianokeys.inverse")
        << "the dark theme's symbol, whatever the state";
}

TEST_F(MainViewTest, TheKeyboardSymbolFollowsTheTheme) {
    showBuiltWindow();
    Theme& theme = controller().theme();
    theme.setSelectedTheme(ThemeColors::white);
    theme.applySelectedTheme();
    EXPECT_EQ(item("keyboardButton").property("imageName").toString(), "pianokeys");
    theme.setSelectedTheme(ThemeColors::vemo4);
    theme.applySelectedTheme();
    EXPECT_EQ(item("keyboardButton").property("imageName").toString(), "pianokeys.inverse");
}

TEST_F(MainViewTest, TheToolbarTakesTwoRowsBelowFifteenTouchTargets) {
    QQuickWindow& window = showBuiltWindow({660, 768});
    EXPECT_NE(findInWindow("wideToolbar"), nullptr);
    EXPECT_EQ(item("toolbar").height(), controller().theme().topBarHeight());
    EXPECT_TRUE(endsRow(item("settingsButton")));

    window.resize(659, 768);
    QTRY_VERIFY(findInWindow("compactToolbar") != nullptr);
    EXPECT_EQ(rowOf(item("settingsButton")), 1) << "settings end the second row";
    EXPECT_TRUE(endsRow(item("settingsButton")));
    EXPECT_EQ(rowOf(item("keyboardButton")), 0);
    EXPECT_EQ(findInWindow("labButton"), nullptr);

    // With a lab module the lab button ends the second row and settings the first.
    grid().insertLane(ModuleLaneType::audio, 0);
    grid().addModule(ModuleType::reverb, 0);
    spin();
    QTRY_VERIFY(findInWindow("labButton") != nullptr);
    // The buttons move with the default animation: the outgoing settings button goes when done.
    QTRY_COMPARE(window.contentItem()->findChildren<QQuickItem*>("settingsButton").size(),
                 qsizetype(1));
    QTRY_COMPARE(item("labSlot").opacity(), 1.0);
    // The rows are laid out again with the next frame.
    QTRY_VERIFY(endsRow(item("labButton")));
    EXPECT_EQ(rowOf(item("labButton")), 1);
    QTRY_VERIFY(endsRow(item("settingsButton")));
    EXPECT_EQ(rowOf(item("settingsButton")), 0);
    EXPECT_EQ(window.contentItem()->findChildren<QQuickItem*>("settingsButton").size(), 1);

    // At 150 % the limit is 990 points.
    Theme& theme = controller().theme();
    theme.setSelectedZoom(ScreenZoom::zoom150);
    theme.updateLayoutMetrics();
    window.resize(990, 768);
    QTRY_VERIFY(findInWindow("wideToolbar") != nullptr);
    window.resize(989, 768);
    QTRY_VERIFY(findInWindow("compactToolbar") != nullptr);
}

// The lab button grows in and out with the default animation, and the items beside it move with
// it; a host's restored state or a preset switch animates it all the same.
TEST_F(MainViewTest, TheLabButtonComesAndGoesWithTheDefaultAnimation) {
    showBuiltWindow({1024, 768});
    QQuickItem& slot = item("labSlot");
    EXPECT_EQ(slot.width(), 0.0);
    const QQuickItem& polyphony = item("polyphonySlot");
    const double polyphonyAlone = polyphony.mapToScene({0, 0}).x();
    // Samples the slot until it settles; true when it passed through values between the ends.
    const auto animates = [&](double to) {
        bool between = false;
        const QDeadlineTimer deadline(3000);
        while (slot.opacity() != to && !deadline.hasExpired()) {
            between = between || (slot.opacity() > 0.0 && slot.opacity() < 1.0);
            QTest::qWait(5);
        }
        EXPECT_EQ(slot.opacity(), to);
        return between;
    };

    grid().insertLane(ModuleLaneType::audio, 0);
    grid().addModule(ModuleType::reverb, 0);
    spin();
    EXPECT_TRUE(animates(1.0));
    ASSERT_NE(findInWindow("labButton"), nullptr);
    const double buttonAndGap = 1.25 * controller().theme().touchTarget();
    EXPECT_DOUBLE_EQ(slot.width(), buttonAndGap);
    EXPECT_DOUBLE_EQ(polyphony.mapToScene({0, 0}).x(), polyphonyAlone) << "the bar's end stays";

    grid().deleteLane(0);
    spin();
    EXPECT_TRUE(animates(0.0));
    QTRY_VERIFY(findInWindow("labButton") == nullptr);
    EXPECT_EQ(slot.width(), 0.0);
}

TEST_F(MainViewTest, TheApplicationIconTakesTheGuideDownAndOpensTheAboutSheet) {
    showBuiltWindow();
    MainViewModel& flags = *controller().mainViewModel();
    clickInWindow(centreOf(item("helpButton")));
    EXPECT_TRUE(flags.isUserGuidePresented());
    auto* guide = findInWindow<QObject>("userGuideSheet");
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->property("visible").toBool());

    clickInWindow(centreOf(item("appIconButton")));
    EXPECT_FALSE(flags.isUserGuidePresented());
    EXPECT_FALSE(guide->property("visible").toBool());
    EXPECT_TRUE(flags.isAboutViewPresented());
    EXPECT_TRUE(controller().isAboutViewShown());
    QQuickItem& close = item("aboutCloseButton");
    EXPECT_EQ(close.size(), QSizeF(44, 44));
    clickInWindow(centreOf(close));
    EXPECT_FALSE(flags.isAboutViewPresented());
}

TEST_F(MainViewTest, TheSettingsButtonOpensAndClosesTheSettingsPopover) {
    showBuiltWindow();
    MainViewModel& flags = *controller().mainViewModel();
    auto* popover = findInWindow<QObject>("settingsPopover");
    ASSERT_NE(popover, nullptr);
    clickInWindow(centreOf(item("settingsButton")));
    EXPECT_TRUE(flags.isSettingsPresented());
    EXPECT_TRUE(popover->property("visible").toBool());
    EXPECT_GE(popover->property("width").toDouble(), 320.0);
    keyInWindow(Qt::Key_Escape);
    EXPECT_FALSE(flags.isSettingsPresented());
    EXPECT_FALSE(popover->property("visible").toBool());
}

TEST_F(MainViewTest, TheLabButtonShowsTheLabHelpUntilItIsDismissed) {
    showBuiltWindow();
    grid().insertLane(ModuleLaneType::midi, 0);
    grid().addModule(ModuleType::euclid, 0);
    grid().insertLane(ModuleLaneType::audio, 0);
    grid().addModule(ModuleType::reverb, 0);
    spin();
    QTRY_VERIFY(findInWindow("labButton") != nullptr);
    QTRY_COMPARE(item("labSlot").opacity(), 1.0);
    clickInWindow(centreOf(item("labButton")));
    VemoLabViewModel& lab = *controller().vemoLabViewModel();
    ASSERT_NE(lab.help(), nullptr);
    EXPECT_EQ(lab.help()->document().sections.back().description,
              "This preset uses the following Vemo Lab modules: Euclid, Reverb.");
    QTRY_VERIFY(findInWindow("helpDismissButton") != nullptr);
    clickInWindow(centreOf(item("helpDismissButton")));
    EXPECT_EQ(lab.help(), nullptr);
}

// The software renderer draws the window without a GPU (and the plug-in's window, and the
// pictures): the lanes scrolling under the toolbar and over the keyboard must leave every pixel
// of both as it was, dials included.
TEST_F(MainViewTest, ScrollingLanesChangeNoPixelOfTheToolbarOrTheKeyboard) {
    QQuickWindow& window = showBuiltWindow({1024, 640});
    // Nothing of a lane belongs there: the picture without lanes is the reference.
    const QImage empty = window.grabWindow();
    for (int lane = 0; lane < 3; ++lane) {
        grid().insertLane(ModuleLaneType::audio, lane);
        grid().addModule(ModuleType::vaFilter, lane);
        grid().addModule(ModuleType::compressor, lane);
    }
    spin();
    QQuickItem& lanes = item("moduleGridView");
    QTRY_VERIFY(lanes.property("contentHeight").toDouble() > lanes.height() + 300);
    const auto sceneRect = [](const QQuickItem& shown) {
        return shown.mapRectToScene(QRectF(0, 0, shown.width(), shown.height())).toAlignedRect();
    };
    const QRect toolbar = sceneRect(item("toolbar"));
    const QRect keyboard = sceneRect(item("musicalKeyboardArea"));
    ASSERT_GT(keyboard.height(), 100);
    const auto changedPixels = [&](const QImage& frame, const QRect& area) {
        int changed = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                changed += frame.pixel(x, y) != empty.pixel(x, y) ? 1 : 0;
        return changed;
    };
    // Down by odd steps and back up, so that dials pass both edges at many offsets.
    const double end = lanes.property("contentHeight").toDouble() - lanes.height();
    std::vector<double> offsets;
    for (double y = 0; y <= end; y += 13) offsets.push_back(y);
    for (double y = end; y >= 0; y -= 17) offsets.push_back(y);
    for (double y : offsets) {
        lanes.setProperty("contentY", y);
        QCoreApplication::processEvents();
        const QImage frame = window.grabWindow();
        ASSERT_EQ(changedPixels(frame, toolbar), 0) << "toolbar, lanes scrolled to " << y;
        ASSERT_EQ(changedPixels(frame, keyboard), 0) << "keyboard, lanes scrolled to " << y;
    }
}

TEST_F(MainViewTest, APostedConfirmationShowsOverTheWindowAndHearsTheAnswer) {
    showBuiltWindow();
    ConfirmationDialogViewModel& confirmation = *controller().confirmationDialogViewModel();
    std::vector<bool> answers;
    const auto post = [&] {
        confirmation.setData(ConfirmationDialogData{
            "Delete “Pad”?", "Delete", [&](bool confirmed) { answers.push_back(confirmed); }});
        spin();
    };
    post();
    auto* dialog = findInWindow<QObject>("confirmationDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->property("visible").toBool());
    clickInWindow(centreOf(item("confirmationAction")));
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(dialog->property("visible").toBool());

    post();
    keyInWindow(Qt::Key_Escape);
    EXPECT_EQ(answers, (std::vector<bool>{true, false})) << "Escape cancels";
    EXPECT_FALSE(confirmation.isPresented());

    post();
    confirmation.setData(std::nullopt);
    spin();
    EXPECT_FALSE(dialog->property("visible").toBool());
    EXPECT_EQ(answers.size(), 2u);
}

} // namespace
} // namespace vemo::test
