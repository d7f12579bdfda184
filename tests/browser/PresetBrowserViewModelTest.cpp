// The preset browser's model over a real store: filtering, the rows it derives, the group and
// preset actions, the operations and how their failures and the store's errors reach the alert.

#include "tests/browser/BrowserTestSupport.h"

#include "tests/model/QtPrinters.h"

#include <QSignalSpy>
#include <QUrl>
#include <functional>

namespace vemo::test {
namespace {

using A = PresetBrowserAction;

// Helpers that read the QVariant lists the browser derives for display, so the tests check exactly
// what the view receives.
class PresetBrowserViewModelTest : public BrowserFixture {
protected:
    /// The names of the shown groups, each followed by its shown presets: "User: a, b".
    QStringList shownRows() const {
        // For example, "User: Bass One, Pad, bright" or "Empty: ". A group with no shown presets
        // ends in ": ".
        QStringList rows;
        for (const QVariant& entry : browser->groups()) {
            const QVariantMap group = entry.toMap();
            QStringList names;
            for (const QVariant& preset : group["presets"].toList())
                names.append(preset.toMap()["name"].toString());
            rows.append(group["name"].toString() + ": " + names.join(", "));
        }
        return rows;
    }
    QVariantMap shownGroup(const QString& name) const {
        for (const QVariant& entry : browser->groups())
            if (entry.toMap()["name"].toString() == name) return entry.toMap();
        // With no shown group of that name, an empty map is returned. Lookups in it then give
        // invalid QVariants, which read as false, 0.0 or an empty list.
        return {};
    }
    static std::vector<A> actionsOf(const QVariantList& entries) {
        std::vector<A> actions;
        for (const QVariant& entry : entries)
            actions.push_back(static_cast<A>(entry.toMap()["action"].toInt()));
        return actions;
    }
};

// Store order puts "Bass One" and "Pad" before "bright" because upper-case code points are lower.
// Matching ignores letter case and finds the search anywhere in the name, so "S O" matches "Bass
// One" through "ss One".
TEST_F(PresetBrowserViewModelTest, SearchKeepsMatchingNamesInStoreOrderInAnyLetterCase) {
    const struct {
        const char* search;
        QStringList user;
    } cases[] = {
        {"", {"Bass One", "Pad", "bright"}}, // code-point order: upper case first
        {"B", {"Bass One", "bright"}},
        {"b", {"Bass One", "bright"}},
        {"S O", {"Bass One"}},
        {"zz", {}},
    };
    for (const auto& c : cases) {
        browser->setSearchText(c.search);
        EXPECT_EQ(browser->presets(Group::user()), c.user) << c.search;
        // A group the store has not listed gives nothing, searching or not.
        EXPECT_TRUE(browser->presets(Group::custom("Unlisted")).isEmpty()) << c.search;
    }
}

TEST_F(PresetBrowserViewModelTest, SearchShowsMatchesOfEveryGroupAndHidesTheRest) {
    // With no search, only User, the selected group, lists its presets, and the others show as
    // empty rows. With a search, groups without a match drop out, and the rest lose their menu,
    // chevron and separator.
    EXPECT_EQ(shownRows(), (QStringList{"User: Bass One, Pad, bright",
                                        "Empty: ", "Mine: ", "Synth: ", "Leads: "}));
    EXPECT_TRUE(shownGroup("User")["hasActionsMenu"].toBool());
    EXPECT_EQ(shownGroup("User")["chevronOpacity"].toDouble(), 1.0);

    browser->setSearchText("pad");
    EXPECT_EQ(shownRows(), (QStringList{"User: Pad", "Mine: Pad"}));
    for (const QVariant& entry : browser->groups()) {
        const QVariantMap group = entry.toMap();
        EXPECT_FALSE(group["hasActionsMenu"].toBool()) << group["name"].toString().toStdString();
        EXPECT_EQ(group["chevronOpacity"].toDouble(), 0.0);
        EXPECT_TRUE(group["isSeparatorHidden"].toBool());
    }

    browser->setSearchText("zz");
    EXPECT_TRUE(browser->groups().isEmpty());
}

// A group is identified by its rawValue. Tapping the open selected group closes it and tapping
// again reopens it. Tapping another group selects and opens it and closes the rest. Every tap must
// emit changed at least once.
TEST_F(PresetBrowserViewModelTest, TappingHeadersOpensSelectsAndCollapses) {
    QSignalSpy notices(browser.get(), &PresetBrowserViewModel::changed);
    const auto openGroups = [&] {
        QStringList open;
        for (const QVariant& entry : browser->groups())
            if (entry.toMap()["isOpen"].toBool()) open.append(entry.toMap()["name"].toString());
        return open;
    };
    const struct {
        QStringList tapped;
        QStringList open;
        Group selected;
    } steps[] = {
        {Group::custom("Mine").rawValue(), {"Mine"}, Group::custom("Mine")},
        {Group::custom("Mine").rawValue(), {}, Group::custom("Mine")},
        {Group::custom("Mine").rawValue(), {"Mine"}, Group::custom("Mine")},
        {Group::factory("Synth").rawValue(), {"Synth"}, Group::factory("Synth")},
        {Group::factory("Synth").rawValue(), {}, Group::factory("Synth")},
        {Group::user().rawValue(), {"User"}, Group::user()},
    };
    for (const auto& step : steps) {
        notices.clear();
        browser->toggleGroup(step.tapped);
        EXPECT_EQ(openGroups(), step.open) << step.tapped.join('/').toStdString();
        EXPECT_EQ(store->selectedGroup(), step.selected);
        EXPECT_GE(notices.count(), 1);
    }
    // Only the open group lists presets: User shows all three, and Synth, now closed, shows none.
    EXPECT_EQ(shownGroup("User")["presets"].toList().size(), 3);
    EXPECT_TRUE(shownGroup("Synth")["presets"].toList().isEmpty());
}

// Export appears only when the group is not known to be empty, and only the selected group's
// emptiness is known. User offers Empty User instead of Rename and Delete. A factory group gets no
// menu at all.
TEST_F(PresetBrowserViewModelTest, GroupMenusFollowTheGroupAndWhetherItHasPresets) {
    const struct {
        Group selected;
        Group group;
        std::vector<A> actions;
    } cases[] = {
        {Group::user(), Group::user(), {A::importGroup, A::exportGroup, A::emptyUserGroup}},
        {Group::user(),
         Group::custom("Mine"),
         {A::importGroup, A::exportGroup, A::renameGroup, A::deleteGroup}},
        // Not selected, so not known to be empty: it offers Export.
        {Group::user(),
         Group::custom("Empty"),
         {A::importGroup, A::exportGroup, A::renameGroup, A::deleteGroup}},
        {Group::custom("Empty"),
         Group::custom("Empty"),
         {A::importGroup, A::renameGroup, A::deleteGroup}},
        {Group::user(), Group::factory("Synth"), {}},
    };
    for (const auto& c : cases) {
        browser->selectGroup(c.selected);
        const QStringList raw = c.group.rawValue();
        // The menu adds "Create Group" in a section of its own; a factory group has no menu.
        std::vector<A> menu = c.actions;
        // Create Group always comes last and is marked as starting its own section.
        if (!c.group.isFactory()) menu.push_back(A::createGroup);
        const QVariantList entries = browser->groupActionEntries(raw);
        EXPECT_EQ(actionsOf(entries), menu) << raw.join('/').toStdString();
        if (!entries.isEmpty()) {
            EXPECT_TRUE(entries.last().toMap()["isSectionStart"].toBool());
        }
    }
    // The User group emptied: no Export while it is selected.
    for (const char* name : {"Bass One", "bright", "Pad"})
        browser->deletePreset(Path::grouped(Group::user(), name));
    browser->selectGroup(Group::user());
    EXPECT_EQ(browser->groupActions(Group::user()),
              (std::vector<A>{A::importGroup, A::emptyUserGroup}));
}

TEST_F(PresetBrowserViewModelTest, PresetActionsFollowTheRowsOwnGroup) {
    // During a search a factory row is listed while a custom group is selected: it still offers
    // only the disabled factory entry, and no swipe.
    browser->selectGroup(Group::custom("Mine"));
    const QVariantList factoryMenu =
        browser->presetActionEntries(Group::factory("Synth").rawValue(), false);
    ASSERT_EQ(factoryMenu.size(), 1);
    EXPECT_EQ(factoryMenu[0].toMap()["title"].toString(), "Factory Preset");
    EXPECT_FALSE(factoryMenu[0].toMap()["isEnabled"].toBool());
    // Passing true asks for the swipe entries, which list the same actions reversed with Delete
    // first. A factory row gets none.
    EXPECT_TRUE(browser->presetActionEntries(Group::factory("Synth").rawValue(), true).isEmpty());

    const QVariantList menu = browser->presetActionEntries(Group::user().rawValue(), false);
    EXPECT_EQ(actionsOf(menu), (std::vector<A>{A::exportPreset, A::renamePreset, A::deletePreset}));
    EXPECT_TRUE(menu[2].toMap()["isDestructive"].toBool());
    EXPECT_EQ(actionsOf(browser->presetActionEntries(Group::user().rawValue(), true)),
              (std::vector<A>{A::deletePreset, A::renamePreset, A::exportPreset}));

    // And a factory preset cannot be asked to go.
    browser->performPresetAction(Group::factory("Synth").rawValue(), "A", int(A::deletePreset));
    EXPECT_FALSE(confirmation.data().has_value());
}

// Each destructive action opens the confirmation and waits for it. Declining leaves files and
// folders in place, and accepting runs the action. The titles quote names with curly quotation
// marks.
TEST_F(PresetBrowserViewModelTest, DestructiveActionsAskFirstAndRunOnlyWhenConfirmed) {
    const QStringList user = Group::user().rawValue();
    const QStringList mine = Group::custom("Mine").rawValue();

    browser->performPresetAction(user, "Pad", int(A::deletePreset));
    answer("Delete Preset " + lq + "Pad" + rq, "Delete", false);
    EXPECT_TRUE(QFile::exists(userFolder() + "/Pad"));
    browser->performPresetAction(user, "Pad", int(A::deletePreset));
    answer("Delete Preset " + lq + "Pad" + rq, "Delete", true);
    EXPECT_FALSE(QFile::exists(userFolder() + "/Pad"));

    browser->performGroupAction(mine, int(A::deleteGroup));
    answer("Delete Group " + lq + "Mine" + rq + " and All Containing Presets", "Delete All", false);
    EXPECT_TRUE(QDir(customFolder() + "/Mine").exists());
    browser->performGroupAction(mine, int(A::deleteGroup));
    answer("Delete Group " + lq + "Mine" + rq + " and All Containing Presets", "Delete All", true);
    EXPECT_FALSE(QDir(customFolder() + "/Mine").exists());

    browser->performGroupAction(user, int(A::emptyUserGroup));
    answer("Delete All Presets in User", "Delete All", true);
    EXPECT_TRUE(QDir(userFolder()).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(browser->error().has_value()) << errorText().toStdString();
}

TEST_F(PresetBrowserViewModelTest, RequestsFromMenusCarryTheirGroupAndText) {
    using Request = PresetBrowserViewModel::TextInputModel;
    // Renaming a group puts its current name into the request's text, and only that group's header
    // counts as renaming.
    browser->performGroupAction(Group::custom("Mine").rawValue(), int(A::renameGroup));
    EXPECT_EQ(browser->textInputModel(), (Request{A::renameGroup, "Mine", Group::custom("Mine")}));
    EXPECT_TRUE(browser->isRenamingGroup(Group::custom("Mine")));
    EXPECT_FALSE(browser->isRenamingGroup(Group::user()));

    // Create Group asks for an empty name attributed to the User group, whichever group's menu it
    // came from.
    browser->performGroupAction(Group::custom("Mine").rawValue(), int(A::createGroup));
    EXPECT_EQ(browser->textInputModel(), (Request{A::createGroup, "", Group::user()}));
    EXPECT_TRUE(browser->isCreateGroupEntryRequested());

    // A rename shows only in the row of its own group and name, also during a search that
    // lists a preset of that name in two groups.
    browser->setSearchText("Pad");
    browser->performPresetAction(Group::custom("Mine").rawValue(), "Pad", int(A::renamePreset));
    EXPECT_EQ(browser->textInputModel(), (Request{A::renamePreset, "Pad", Group::custom("Mine")}));
    // Both groups list a "Pad" at row 0, and only Mine's is marked as renaming.
    EXPECT_FALSE(shownGroup("User")["presets"].toList()[0].toMap()["isRenaming"].toBool());
    EXPECT_TRUE(shownGroup("Mine")["presets"].toList()[0].toMap()["isRenaming"].toBool());

    // Requests differing only in the group are different requests.
    EXPECT_NE((Request{A::renamePreset, "Pad", Group::user()}),
              (Request{A::renamePreset, "Pad", Group::custom("Mine")}));
}

TEST_F(PresetBrowserViewModelTest, RenamesAndDeletesDuringASearchShowInEveryListedGroup) {
    // The selected group is User: nobody watches the folder of "Mine", whose rows the search
    // lists all the same.
    const struct {
        const char* what;
        Group group;
        std::function<void(PresetBrowserViewModel&)> operation;
        QStringList rows;
        const char* gone;
        const char* added;
    } cases[] = {
        {"rename in another group",
         Group::custom("Mine"),
         [](PresetBrowserViewModel& b) {
             b.renamePreset(Path::grouped(Group::custom("Mine"), "Pad"), "Pads");
         },
         {"User: Pad", "Mine: Pads"},
         "Pad",
         "Pads"},
        {"delete in another group",
         Group::custom("Mine"),
         [](PresetBrowserViewModel& b) {
             b.deletePreset(Path::grouped(Group::custom("Mine"), "Pads"));
         },
         {"User: Pad"},
         "Pads",
         nullptr},
        {"rename in the selected group",
         Group::user(),
         [](PresetBrowserViewModel& b) {
             b.renamePreset(Path::grouped(Group::user(), "Pad"), "Pad 2");
         },
         {"User: Pad 2"},
         "Pad",
         "Pad 2"},
    };
    browser->setSearchText("pad");
    for (const auto& c : cases) {
        c.operation(*browser);
        settle();
        EXPECT_FALSE(browser->error().has_value()) << c.what << ": " << errorText().toStdString();
        EXPECT_EQ(shownRows(), c.rows) << c.what;
        // The old name no longer resolves in the store's group, so the rename or delete reached
        // the files as well as the rows.
        EXPECT_FALSE(store->url(Path::grouped(c.group, c.gone)).has_value()) << c.what;
        if (c.added == nullptr) continue;
        // The new row is a preset that loads.
        browser->selectPreset(Path::grouped(c.group, c.added));
        EXPECT_EQ(store->selectedPresetPath(), Path::grouped(c.group, c.added)) << c.what;
        EXPECT_FALSE(browser->error().has_value()) << c.what << ": " << errorText().toStdString();
        // Reselecting User restores the state the next case assumes.
        browser->selectGroup(Group::user());
    }
}

TEST_F(PresetBrowserViewModelTest, ExportsPresentTheFileMoverOnlyOnSuccess) {
    // "Empty" has no presets, so the export fails with an alert and no file mover. Confirming the
    // alert clears it. Mine holds Keys and Pad, so its export offers two URLs.
    browser->exportGroup(Group::custom("Empty"));
    ASSERT_TRUE(browser->error().has_value());
    EXPECT_EQ(browser->error()->title(), "Nothing to Export");
    EXPECT_FALSE(browser->isExporterPresented());

    browser->errorAlert()->confirm();
    EXPECT_FALSE(browser->error().has_value());
    browser->exportGroup(Group::custom("Mine"));
    EXPECT_TRUE(browser->isExporterPresented());
    EXPECT_EQ(browser->exporterUrls().size(), 2);

    browser->setExporterPresented(false);
    browser->performPresetAction(Group::user().rawValue(), "Pad", int(A::exportPreset));
    EXPECT_TRUE(browser->isExporterPresented());
    ASSERT_EQ(browser->exporterUrls().size(), 1);
    // A single preset export offers one file, named after the preset with the .vemo extension.
    EXPECT_TRUE(browser->exporterUrls()[0].toLocalFile().endsWith("/Pad.vemo"));
}

TEST_F(PresetBrowserViewModelTest, SaveAndExportMovesOneCopyThatNeverOverwrites) {
    // Saves into User, then offers one .vemo copy for moving.
    browser->saveAndExportPreset("Lead");
    settle();
    EXPECT_TRUE(QFile::exists(userFolder() + "/Lead"));
    ASSERT_TRUE(browser->isExporterPresented());
    ASSERT_EQ(browser->exporterUrls().size(), 1);
    EXPECT_TRUE(browser->exporterUrls()[0].toLocalFile().endsWith(".vemo"));
    // The review follows the file mover, not the save.
    EXPECT_EQ(reviews(), 0);

    const QString target = root.filePath("moved");
    QDir().mkpath(target);
    writeFile(target + "/Lead.vemo", "mine");
    // The target already holds "Lead.vemo" with other content. The copy lands as "Lead 2.vemo" and
    // the existing file keeps "mine". The review request comes only once the move has finished.
    browser->exporterFinished(QUrl::fromLocalFile(target));
    settle();
    EXPECT_FALSE(browser->isExporterPresented());
    EXPECT_EQ(QDir(target).entryList(QDir::Files), (QStringList{"Lead 2.vemo", "Lead.vemo"}));
    QFile kept(target + "/Lead.vemo");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "mine");
    EXPECT_EQ(reviews(), 1);

    browser->exporterFailed("The disk is full.");
    EXPECT_EQ(errorText(), "Preset Export Failed / The disk is full.");
}

TEST_F(PresetBrowserViewModelTest, ASaveAsksForAReviewOnlyWhenItSucceeded) {
    // A name containing "/" cannot be saved, so the alert shows and no review is requested.
    browser->savePreset("a/b");
    settle();
    ASSERT_TRUE(browser->error().has_value());
    EXPECT_EQ(browser->error()->title(), "Preset Save Failed");
    EXPECT_EQ(reviews(), 0);

    browser->savePreset("Lead");
    settle();
    EXPECT_EQ(store->selectedPresetPath(), Path::grouped(Group::user(), "Lead"));
    EXPECT_EQ(reviews(), 1);
}

TEST_F(PresetBrowserViewModelTest, CreatingAGroupSelectsItOnlyWhenItWasMade) {
    // A file where the folder would go.
    writeFile(customFolder() + "/Taken", "not a folder");
    browser->createGroup("Taken");
    ASSERT_TRUE(browser->error().has_value());
    EXPECT_EQ(browser->error()->title(), "Group Create Failed");
    EXPECT_EQ(store->selectedGroup(), Group::user());

    browser->createGroup("New");
    EXPECT_EQ(store->selectedGroup(), Group::custom("New"));
    ASSERT_NE(store->selectedGroupMonitor(), nullptr);
}

TEST_F(PresetBrowserViewModelTest, SelectingAGroupWatchesItsFolderOrStopsWatching) {
    QSignalSpy updates(&store->publisher(), &PresetPublisher::updateSubject);
    // A factory group is selected with exactly one update and no folder monitor.
    browser->selectGroup(Group::factory("Synth"));
    EXPECT_EQ(store->selectedGroup(), Group::factory("Synth"));
    EXPECT_EQ(store->selectedGroupMonitor(), nullptr);
    EXPECT_EQ(updates.count(), 1);

    // A custom group whose folder went away cannot be watched: the selection stays.
    QDir(customFolder() + "/Empty").removeRecursively();
    browser->selectGroup(Group::custom("Empty"));
    ASSERT_TRUE(browser->error().has_value());
    EXPECT_EQ(browser->error()->title(), "Preset Storage Access Failed");
    EXPECT_EQ(store->selectedGroup(), Group::factory("Synth"));
}

// At the last preset, next sends no update and keeps the selection. Previous moves off the last
// preset.
TEST_F(PresetBrowserViewModelTest, NextDoesNothingAtTheLastPreset) {
    ASSERT_TRUE(store->lastPresetPath().has_value());
    browser->selectPreset(*store->lastPresetPath());
    EXPECT_TRUE(browser->isLastPresetSelected());
    QSignalSpy updates(&store->publisher(), &PresetPublisher::updateSubject);
    browser->selectNextPreset();
    EXPECT_EQ(updates.count(), 0);
    EXPECT_EQ(store->selectedPresetPath(), *store->lastPresetPath());

    browser->selectPreviousPreset();
    EXPECT_FALSE(browser->isLastPresetSelected());
}

TEST_F(PresetBrowserViewModelTest, TheStoresErrorsReachTheAlertAlsoFromBeforeConstruction) {
    // The error sent before the browser exists still shows once it is made, through the publisher.
    store->publisher().sendError(VemoError::presetStorageAccessFailed());
    makeBrowser();
    EXPECT_EQ(errorText(),
              "Preset Storage Access Failed / Stored user presets couldn't be accessed.");

    browser->errorAlert()->confirm();
    store->publisher().sendError(VemoError::presetNotFound("Gone"));
    // Delivered in a later turn of the main loop.
    EXPECT_FALSE(browser->error().has_value());
    settle();
    ASSERT_TRUE(browser->error().has_value());
    EXPECT_EQ(browser->error()->title(), "Preset Not Found");
}

// Importing selects Mine as the target. "Keys" already exists there, so the imported one becomes
// "Keys (2)". The stored files carry no extension and are listed sorted by name.
TEST_F(PresetBrowserViewModelTest, ImporterSelectsItsGroupThenImportsEveryFile) {
    browser->performGroupAction(Group::custom("Mine").rawValue(), int(A::importGroup));
    EXPECT_TRUE(browser->isImporterPresented());
    EXPECT_EQ(browser->importer().group, Group::custom("Mine"));

    QList<QUrl> files;
    for (const char* name : {"One.vemo", "Two.vemo", "Keys.vemo"}) {
        writeDocument(root.filePath(QString("outside/") + name));
        files.append(QUrl::fromLocalFile(root.filePath(QString("outside/") + name)));
    }
    browser->importerFinished(files);
    EXPECT_FALSE(browser->isImporterPresented());
    EXPECT_EQ(store->selectedGroup(), Group::custom("Mine"));
    EXPECT_EQ(QDir(customFolder() + "/Mine").entryList(QDir::Files, QDir::Name),
              (QStringList{"Keys", "Keys (2)", "One", "Pad", "Two"}));

    browser->importerFailed("No permission.");
    EXPECT_EQ(errorText(), "Preset Import Failed / No permission.");
    EXPECT_FALSE(PresetBrowserViewModel::presetContentTypes().isEmpty());
}

TEST_F(PresetBrowserViewModelTest, ScrollTargetsPreferTheSelectedGroupsRow) {
    // The search shows User (row 0) and Mine (row 1). Both the header and the preset targets point
    // at Mine, the selected preset's group, at preset 0.
    browser->selectPreset(Path::grouped(Group::custom("Mine"), "Pad"));
    browser->setSearchText("Pad");
    const QVariantMap targets = browser->scrollTargets();
    // Shown: User (Pad), Mine (Pad).
    EXPECT_EQ(targets["headerGroup"].toInt(), 1);
    EXPECT_EQ(targets["presetGroup"].toInt(), 1);
    EXPECT_EQ(targets["presetIndex"].toInt(), 0);

    // These numbers fit an offset of 100 and a visible height of 200. A row at 50 lies above, so
    // the result is 50. A row at 150 ends at 194, inside, so 100 stays. A row at 290 ends at 334,
    // below, so the result is 334 − 200 = 134.
    EXPECT_EQ(PresetBrowserViewModel::containOffset(100, 200, 50, 44), 50);
    EXPECT_EQ(PresetBrowserViewModel::containOffset(100, 200, 150, 44), 100);
    EXPECT_EQ(PresetBrowserViewModel::containOffset(100, 200, 290, 44), 134);
}

TEST_F(PresetBrowserViewModelTest, HelpIsThePresetManagementHelp) {
    // showHelp creates the help model and dismissHelp sets it back to null.
    browser->showHelp();
    ASSERT_NE(browser->help(), nullptr);
    const HelpDocument& help = browser->help()->document();
    EXPECT_EQ(help.header, "Preset Management Help");
    ASSERT_EQ(help.sections.size(), 2u);
    EXPECT_EQ(help.sections[0].title, "Preset Selector");
    EXPECT_EQ(help.sections[1].title, "Preset Browser");
    EXPECT_FALSE(help.footer.has_value());
    browser->dismissHelp();
    EXPECT_EQ(browser->help(), nullptr);
}

} // namespace
} // namespace vemo::test
