// The preset selector and browser in a built window, driven with synthesized input: the title
// menu's requests, the name entries, the search field, the rows' taps, menus and swipes.

#include "VemoLibrary/browser/PresetBrowserViewModel.h"
#include "VemoLibrary/presets/PresetManager.h"
#include "VemoLibrary/screens/ConfirmationDialogViewModel.h"
#include "VemoLibrary/theme/MainViewInfo.h"
#include "tests/qml/support/WindowFixture.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QTest>

#include <functional>
#include <vector>

namespace vemo::test {
namespace {

using Group = PresetGroup;
using Path = PresetPath;
using Request = PresetBrowserViewModel::TextInputModel;

class PresetBrowserViewTest : public WindowFixture {
protected:
    void SetUp() override {
        // A User group of three presets and a custom group "Mine"; no factory preset has "Twin",
        // "ss O" or "righ" in its name.
        const QByteArray document = R"({"version": 13, "audioUnit": "Vemo", "parameters": {}})";
        for (const char* file : {"UserPresets/Bass One", "UserPresets/bright", "UserPresets/Twin",
                                 "CustomPresetGroups/Mine/Keys", "CustomPresetGroups/Mine/Twin"}) {
            const QString path = presetFolder.filePath(file);
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(document);
        }
        showBuiltWindow({1024, 768});
    }

    PresetBrowserViewModel& browser() { return *controller().presetBrowserViewModel(); }
    PresetManager& store() { return browser().presetManager(); }
    MainViewInfo& info() { return controller().mainViewInfo(); }

    /// Every item of that objectName in the window's item tree (repeated rows and popups
    /// included), in tree order.
    QList<QQuickItem*> all(const QString& objectName) {
        QList<QQuickItem*> found;
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            if (item->objectName() == objectName) found.append(item);
            for (QQuickItem* child : item->childItems()) walk(child);
        };
        walk(controller().viewWindow()->contentItem());
        return found;
    }
    QQuickItem* findItem(const QString& objectName) {
        const QList<QQuickItem*> found = all(objectName);
        return found.isEmpty() ? nullptr : found.first();
    }
    QQuickItem& item(const QString& objectName) {
        QQuickItem* found = findItem(objectName);
        EXPECT_NE(found, nullptr) << objectName.toStdString();
        static QQuickItem none;
        return found != nullptr ? *found : none;
    }
    /// A visible item of that objectName, wherever it is.
    QQuickItem* visibleItem(const QString& objectName) {
        for (QQuickItem* candidate : all(objectName))
            if (candidate->isVisible()) return candidate;
        return nullptr;
    }
    void tap(const QString& objectName) {
        QQuickItem* found = visibleItem(objectName);
        ASSERT_NE(found, nullptr) << objectName.toStdString();
        clickInWindow(centreOf(*found));
    }
    /// The popup of that objectName (declared in any item; the visible one when there are
    /// several), or null.
    QObject* popup(const QString& objectName) {
        QObject* found = nullptr;
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            for (QObject* child : item->children())
                if (child->objectName() == objectName &&
                    (found == nullptr || child->property("visible").toBool()))
                    found = child;
            for (QQuickItem* child : item->childItems()) walk(child);
        };
        walk(controller().viewWindow()->contentItem());
        return found;
    }
    /// Waits until the popup has opened, so a click lands on its entries rather than on its
    /// opening transition.
    void waitUntilOpened(const QString& objectName) {
        EXPECT_TRUE(QTest::qWaitFor([&] {
            QObject* found = popup(objectName);
            return found != nullptr && found->property("opened").toBool();
        })) << objectName.toStdString();
    }
    /// Waits until the popup has gone, so it no longer takes clicks.
    void waitUntilClosed(const QString& objectName) {
        EXPECT_TRUE(QTest::qWaitFor([&] {
            QObject* found = popup(objectName);
            return found == nullptr || !found->property("visible").toBool();
        })) << objectName.toStdString();
    }
    /// Opens the title menu and chooses the entry.
    void chooseFromTitleMenu(const QString& entry) {
        tap("presetTitle");
        waitUntilOpened("presetTitleMenu");
        tap(entry);
    }
    void typeInWindow(const QString& text) {
        for (const char character : text.toLatin1())
            QTest::keyClick(controller().viewWindow(), character);
        spin();
    }
    QQuickItem* focusedItem() { return controller().viewWindow()->activeFocusItem(); }
    /// Shows the browser and waits until its column has its width.
    void showBrowser() {
        info().setPresetBrowserVisible(true);
        QTRY_COMPARE(item("presetBrowserSlot").width(), info().presetBrowserWidth());
        spin();
    }
    QQuickItem* groupHeader(const QString& name) { return findItem("groupHeader_" + name); }
};

TEST_F(PresetBrowserViewTest, SaveTurnsTheSelectorIntoTheCentredEntry) {
    browser().selectPreset(Path::grouped(Group::user(), "Twin"));
    spin();
    EXPECT_EQ(item("presetTitleText").property("text").toString(), "Twin");

    // The title menu's five sections, in order (the shipped starter preset is "Default").
    tap("presetTitle");
    waitUntilOpened("presetTitleMenu");
    double lastY = -1;
    for (const char* entry :
         {"mode_Alphabetical", "mode_Random in Group", "starter_Default", "savePresetEntry",
          "saveAndExportEntry", "presetSearchEntry", "helpEntry"}) {
        QQuickItem* found = visibleItem(entry);
        ASSERT_NE(found, nullptr) << entry;
        EXPECT_GT(found->mapToScene({0, 0}).y(), lastY) << entry;
        lastY = found->mapToScene({0, 0}).y();
    }
    tap("savePresetEntry");
    QTRY_VERIFY(findItem("saveEntry") != nullptr);
    EXPECT_EQ(findItem("selectorRow"), nullptr);
    QQuickItem& field = item("nameEntryField");
    EXPECT_EQ(field.property("text").toString(), "Twin");
    EXPECT_EQ(field.property("horizontalAlignment").toInt(), int(Qt::AlignHCenter));
    EXPECT_EQ(focusedItem(), &field);
    EXPECT_TRUE(info().shouldHideMusicalKeyboardDuringTyping());

    // Escape cancels: the row comes back, nothing was saved.
    keyInWindow(Qt::Key_Escape);
    QTRY_VERIFY(findItem("selectorRow") != nullptr);
    EXPECT_FALSE(browser().textInputModel().has_value());

    // Typed name and Return: saved into the User group.
    chooseFromTitleMenu("savePresetEntry");
    QTRY_VERIFY(findItem("saveEntry") != nullptr);
    keyInWindow(Qt::Key_A, Qt::ControlModifier);
    typeInWindow("Lead");
    keyInWindow(Qt::Key_Return);
    QTRY_VERIFY(findItem("selectorRow") != nullptr);
    EXPECT_EQ(store().selectedPresetPath(), Path::grouped(Group::user(), "Lead"));
    EXPECT_TRUE(QFile::exists(presetFolder.filePath("UserPresets/Lead")));

    // "Help" opens the preset management help beside the selector.
    chooseFromTitleMenu("helpEntry");
    ASSERT_NE(browser().help(), nullptr);
    waitUntilOpened("presetHelpPopover");
}

TEST_F(PresetBrowserViewTest, PresetSearchOpensTheBrowserWithTheFieldFocused) {
    ASSERT_FALSE(info().isPresetBrowserVisible());
    chooseFromTitleMenu("presetSearchEntry");
    EXPECT_TRUE(info().isPresetBrowserVisible());
    QTRY_VERIFY(findItem("searchField") != nullptr);
    QTRY_COMPARE(focusedItem(), findItem("searchField"));
    EXPECT_FALSE(browser().textInputModel().has_value()) << "the field took the request";
    EXPECT_TRUE(info().shouldHideMusicalKeyboardDuringTyping());

    typeInWindow("righ");
    EXPECT_EQ(browser().searchText(), "righ");
    // Only the matching presets of the User group are listed; no group menus, no chevrons.
    QTRY_VERIFY(groupHeader("Mine") == nullptr);
    QStringList names;
    for (QQuickItem* name : all("presetName")) names.append(name->property("text").toString());
    EXPECT_EQ(names, (QStringList{"bright"}));
    EXPECT_EQ(visibleItem("groupActionsButton"), nullptr);
    EXPECT_EQ(item("groupChevron").opacity(), 0.0);

    // Escape in the field empties it.
    keyInWindow(Qt::Key_Escape);
    EXPECT_EQ(browser().searchText(), "");

    // Hiding the browser ends a search.
    typeInWindow("zz");
    EXPECT_EQ(groupHeader("User"), nullptr);
    tap("presetBrowserToggle");
    EXPECT_FALSE(info().isPresetBrowserVisible());
    QTRY_COMPARE(browser().searchText(), QString());
}

TEST_F(PresetBrowserViewTest, RenameTurnsOnlyItsOwnRowIntoAnEntry) {
    showBrowser();
    browser().setSearchText("Twin");
    spin();
    ASSERT_EQ(all("presetRowContent").size(), 2) << "Twin in User and in Mine";

    browser().performPresetAction(Group::custom("Mine").rawValue(), "Twin",
                                  int(PresetBrowserAction::renamePreset));
    spin();
    const QList<QQuickItem*> fields = all("nameEntryField");
    ASSERT_EQ(fields.size(), 1);
    // The entry sits below Mine's header, not User's.
    EXPECT_GT(fields[0]->mapToScene({0, 0}).y(), groupHeader("Mine")->mapToScene({0, 0}).y());
    EXPECT_EQ(fields[0]->property("text").toString(), "Twin");

    // Escape in the entry cancels it.
    keyInWindow(Qt::Key_Escape);
    QTRY_VERIFY(all("nameEntryField").isEmpty());
    EXPECT_FALSE(browser().textInputModel().has_value());
}

TEST_F(PresetBrowserViewTest, EscapeClearsTheSearchOrCancelsTheEntryWhereverTheFocusIs) {
    showBrowser();
    QQuickItem* content = controller().viewWindow()->contentItem();
    // Away from the browser's text fields.
    const auto focusElsewhere = [&] {
        if (QQuickItem* focused = focusedItem()) focused->setFocus(false);
        content->forceActiveFocus();
        spin();
        for (const char* field : {"searchField", "nameEntryField"})
            for (QQuickItem* found : all(field)) ASSERT_FALSE(found->hasActiveFocus()) << field;
    };
    browser().setSearchText("Twin");
    spin();
    focusElsewhere();

    // An open dialog takes Escape first: it is cancelled and the search stays.
    ConfirmationDialogViewModel& dialog = *controller().confirmationDialogViewModel();
    std::vector<bool> answers;
    dialog.setData(ConfirmationDialogData{"Delete?", "Delete",
                                          [&](bool confirmed) { answers.push_back(confirmed); }});
    waitUntilOpened("confirmationDialog");
    keyInWindow(Qt::Key_Escape);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(browser().searchText(), "Twin");
    waitUntilClosed("confirmationDialog");
    focusElsewhere();

    keyInWindow(Qt::Key_Escape);
    EXPECT_EQ(browser().searchText(), "") << "the field did not have the focus";

    // A name entry on screen: Escape cancels it, also from the search field, and leaves the
    // search alone.
    browser().setSearchText("Twin");
    browser().performPresetAction(Group::user().rawValue(), "Twin",
                                  int(PresetBrowserAction::renamePreset));
    QTRY_COMPARE(all("nameEntryField").size(), 1);
    item("searchField").forceActiveFocus();
    spin();
    ASSERT_EQ(focusedItem(), &item("searchField"));
    ASSERT_EQ(all("nameEntryField").size(), 1) << "losing the focus keeps the entry";
    keyInWindow(Qt::Key_Escape);
    QTRY_VERIFY(all("nameEntryField").isEmpty());
    EXPECT_FALSE(browser().textInputModel().has_value());
    EXPECT_EQ(browser().searchText(), "Twin");

    // The new-group entry takes the search row's place; Escape brings the field back.
    browser().requestCreateGroup();
    QTRY_VERIFY(findItem("searchField") == nullptr);
    focusElsewhere();
    ASSERT_NE(findItem("nameEntryField"), nullptr) << "losing the focus keeps the entry";
    keyInWindow(Qt::Key_Escape);
    QTRY_VERIFY(findItem("searchField") != nullptr);
    EXPECT_FALSE(browser().textInputModel().has_value());
}

TEST_F(PresetBrowserViewTest, RowsLoadOnTapAndHeadersOpenAndClose) {
    showBrowser();
    ASSERT_NE(groupHeader("Mine"), nullptr);
    clickInWindow(centreOf(*groupHeader("Mine")));
    EXPECT_EQ(store().selectedGroup(), Group::custom("Mine"));
    spin();

    QQuickItem* keys = nullptr;
    for (QQuickItem* name : all("presetName"))
        if (name->property("text").toString() == "Keys") keys = name;
    ASSERT_NE(keys, nullptr);
    clickInWindow(centreOf(*keys));
    EXPECT_EQ(store().selectedPresetPath(), Path::grouped(Group::custom("Mine"), "Keys"));
    spin();
    EXPECT_TRUE(visibleItem("checkmark") != nullptr);

    // The open group's header collapses it.
    clickInWindow(centreOf(*groupHeader("Mine")));
    spin();
    EXPECT_TRUE(all("presetName").isEmpty());
    EXPECT_EQ(store().selectedGroup(), Group::custom("Mine"));
}

TEST_F(PresetBrowserViewTest, AFullSwipeAsksToDeleteAndTheGroupMenuOffersItsActions) {
    showBrowser();
    // The User group's "Twin" row.
    QQuickItem* pad = nullptr;
    for (QQuickItem* name : all("presetName"))
        if (name->property("text").toString() == "Twin") pad = name->parentItem()->parentItem();
    ASSERT_NE(pad, nullptr);
    ASSERT_EQ(pad->objectName(), "presetRowContent");
    ASSERT_NE(pad, nullptr);
    const QPointF start = pad->mapToScene({pad->width() - 10, pad->height() / 2});
    QTest::mousePress(controller().viewWindow(), Qt::LeftButton, {}, start.toPoint());
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(controller().viewWindow(),
                         (start - QPointF(step * pad->width() * 0.09, 0)).toPoint());
    QTest::mouseRelease(controller().viewWindow(), Qt::LeftButton, {},
                        (start - QPointF(pad->width() * 0.9, 0)).toPoint());
    spin();
    ConfirmationDialogViewModel& dialog = *controller().confirmationDialogViewModel();
    ASSERT_TRUE(dialog.isPresented());
    EXPECT_EQ(dialog.title(), "Delete Preset \u201CTwin\u201D");
    waitUntilOpened("confirmationDialog");
    tap("confirmationCancel");
    waitUntilClosed("confirmationDialog");
    EXPECT_TRUE(QFile::exists(presetFolder.filePath("UserPresets/Twin")));

    // The User group's menu: Import, Export, Empty User, Create Group.
    tap("groupActionsButton");
    waitUntilOpened("groupActionsMenu");
    EXPECT_TRUE(QTest::qWaitFor([&] { return visibleItem("actionEntry_Empty User") != nullptr; }));
    EXPECT_NE(visibleItem("actionEntry_Import"), nullptr);
    EXPECT_EQ(visibleItem("actionEntry_Rename"), nullptr);
    tap("actionEntry_Create Group");
    EXPECT_TRUE(browser().isCreateGroupEntryRequested());
    QTRY_VERIFY(findItem("searchField") == nullptr);
    EXPECT_EQ(item("nameEntryField").property("placeholderText").toString(), "Group Name");
}

} // namespace
} // namespace vemo::test
