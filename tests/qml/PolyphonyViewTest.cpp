// The toolbar's polyphony menu in a built window, driven by clicks: its label, the sections its
// menu shows for one voice and for more, the choices reaching the unit's engine, and the help
// popover.

#include "VemoLibrary/grid/ModuleGrid.h"
#include "VemoLibrary/grid/PolyphonyViewModel.h"
#include "VemoLibrary/theme/MainViewModel.h"
#include "VemoLibrary/unit/VemoAudioUnit.h"
#include "tests/qml/MenuReading.h"
#include "tests/qml/support/WindowFixture.h"

#include <QQuickItem>
#include <QTest>

namespace vemo::test {
namespace {

class PolyphonyView : public WindowFixture {
protected:
    QQuickItem& item(const QString& objectName) {
        QQuickItem* found = findInWindow(objectName);
        EXPECT_NE(found, nullptr) << objectName.toStdString();
        static QQuickItem none;
        return found != nullptr ? *found : none;
    }
    QObject* popup(const QString& objectName) { return findInWindow<QObject>(objectName); }
    QString label() { return item("polyphonyLabel").property("text").toString(); }
    PolyphonySettings settings() {
        return controller().settings()->audioUnit()->moduleGrid().polyphonySettings();
    }

    /// Opens the menu by a click on the label and reads its rows.
    QStringList openMenu() {
        clickInWindow(centreOf(item("polyphonyButton")));
        QObject* menu = popup("polyphonyMenu");
        EXPECT_TRUE(QTest::qWaitFor([&] { return menu->property("opened").toBool(); }));
        // Its list places the entries when it draws: wait for that, so clicks meet them.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return menuItemAt(menu, menuCount(menu) - 1)->y() > 0; }));
        return menuRows(menu);
    }
    /// Clicks the entry of that title in the open menu.
    void choose(const QString& title) {
        QObject* menu = popup("polyphonyMenu");
        const QPointF at = entryCentre(menu, title);
        ASSERT_GE(at.x(), 0) << title.toStdString() << " in "
                             << menuRows(menu).join(", ").toStdString();
        clickInWindow(at);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !menu->property("visible").toBool(); }));
    }
};

TEST_F(PolyphonyView, TheMenuShowsTheRulesFromTwoVoicesAndEachChoiceReachesTheUnit) {
    showBuiltWindow({1024, 768});
    EXPECT_EQ(item("polyphonyView").width(), 2.25 * 44);
    EXPECT_EQ(item("polyphonyCapsule").height(), 24.0);
    EXPECT_EQ(label(), "Poly " + QString::number(settings().polyphony));

    openMenu();
    choose("Mono");
    EXPECT_EQ(settings().polyphony, 1);
    EXPECT_EQ(label(), "Mono");
    EXPECT_EQ(openMenu(), (QStringList{"# Polyphony", "Mono ✓", "Poly 2", "Poly 4", "Poly 8", "---",
                                       "Help [questionmark.circle]"}));
    choose("Poly 2");
    EXPECT_EQ(label(), "Poly 2");

    EXPECT_EQ(openMenu(), (QStringList{"# Polyphony", "Mono", "Poly 2 ✓", "Poly 4", "Poly 8", "---",
                                       "# Same Note", "Reuse Voice ✓", "Follow Priority", "---",
                                       "# Voice Priority", "Newest ✓", "Oldest", "Lowest",
                                       "Highest", "---", "Help [questionmark.circle]"}));
    choose("Oldest");
    const PolyphonySettings expected{2, PolyphonySameNoteRule::reuse,
                                     PolyphonyPriorityRule::oldest};
    EXPECT_EQ(settings(), expected);
    EXPECT_EQ(controller().settings()->audioUnit()->kernel()->polyphonySettings, expected)
        << "the engine has the whole settings";

    // The checked entry changes nothing.
    openMenu();
    choose("Oldest");
    EXPECT_EQ(settings(), expected);
}

TEST_F(PolyphonyView, HelpShowsItsPageInAPopoverUntilItIsDismissed) {
    showBuiltWindow({1024, 768});
    openMenu();
    choose("Help");
    QObject* popover = popup("polyphonyHelpPopover");
    ASSERT_NE(popover, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return popover->property("opened").toBool(); }));
    PolyphonyViewModel& polyphony = *controller().mainViewModel()->polyphonyViewModel();
    EXPECT_TRUE(polyphony.isHelpPresented());

    keyInWindow(Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !popover->property("visible").toBool(); }));
    EXPECT_FALSE(polyphony.isHelpPresented()) << "dismissing the popover clears the help";
}

} // namespace
} // namespace vemo::test
