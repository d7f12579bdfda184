/*
 * Drives the preset store's rename, delete, group, export, import and save operations against real
 * folders on disk, then checks folder listings, selection and published updates. Each test starts
 * from the same layout: factory content, three User presets, and two custom groups holding one
 * preset each. Every seeded document has its own cutoff value, so reading a file's cutoff shows
 * whose content it now holds. A spy counts the publisher's update signals. The PresetLinks fixture
 * adds symbolic links on top of this layout to check that operations and listings act on a link
 * itself and never follow it out of the container.
 */
#include "tests/presets/PresetTestSupport.h"

#include "tests/model/QtPrinters.h"

#include <QSignalSpy>

namespace vemo::test {
namespace {

using Group = PresetManager::Group;
using Path = PresetManager::Path;

class PresetOperations : public PresetStoreFixture {
protected:
    // The documents are written before makeStore so that the store's first listing holds them. The
    // spy is attached afterwards, so updates sent while the store is being built are not counted.
    void SetUp() override {
        writeFactoryContent();
        writeDocument(userFolder() + "/Lead v1", document("1"));
        // A dot inside a name is part of the name: the export test expects this preset to become
        // "Lead v1.2.vemo", not to lose ".2".
        writeDocument(userFolder() + "/Lead v1.2", document("12"));
        writeDocument(userFolder() + "/Pad", document("2"));
        // Custom groups are sub-folders of the custom folder, so this makes the group "Mine" with
        // one preset, "Bass".
        writeDocument(customFolder() + "/Mine/Bass", document("3"));
        writeDocument(customFolder() + "/Other/Keys", document("4"));
        makeStore();
        updates =
            std::make_unique<QSignalSpy>(&store->publisher(), &PresetPublisher::updateSubject);
    }

    // Returns the stored VAFilter.Cutoff value as text. Because SetUp gave each file its own
    // value, "2" means the file holds Pad's original content, wherever it now lives.
    QString cutoffOf(const QString& file) const {
        return readDocument(file)["parameters"].toMap()["VAFilter.Cutoff"].toString();
    }
    // Includes hidden entries and leaves out "." and "..", sorted by name. A stray hidden or
    // temporary file left by an operation therefore shows up in a comparison.
    QStringList entries(const QString& folder) const {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                      QDir::Name);
    }

    // Counts updateSubject emissions since SetUp or the last clear(), which tests call after setup
    // steps that publish.
    std::unique_ptr<QSignalSpy> updates;
};

// Error messages put these typographic quotation marks around an existing preset or group name.
// The requested new name is wrapped in plain ASCII quotes instead.
const QString lq = QStringLiteral("\u201C");
const QString rq = QStringLiteral("\u201D");

// Pad takes over the name "Lead v1": the old "Lead v1" is gone, no leftover file remains, the name
// now holds cutoff "2", and exactly one update is sent.
TEST_F(PresetOperations, RenamingOntoAnotherPresetReplacesItAtomically) {
    store->renamePreset(Path::grouped(Group::user(), "Pad"), "Lead v1");
    EXPECT_EQ(entries(userFolder()), (QStringList{"Lead v1", "Lead v1.2"}));
    EXPECT_EQ(cutoffOf(userFolder() + "/Lead v1"), "2");
    EXPECT_EQ(updates->count(), 1);
}

// The preset is loaded first so there is a selection to keep. The spy is cleared so that only the
// rename itself is measured.
TEST_F(PresetOperations, RenamingToItsOwnNameChangesNothing) {
    store->loadPreset(Path::grouped(Group::user(), "Pad"));
    updates->clear();
    store->renamePreset(Path::grouped(Group::user(), "Pad"), "Pad");
    EXPECT_EQ(cutoffOf(userFolder() + "/Pad"), "2");
    EXPECT_EQ(updates->count(), 0);
    EXPECT_EQ(store->selectedPresetPath(), Path::grouped(Group::user(), "Pad"));
}

TEST_F(PresetOperations, RenamingTheSelectedPresetKeepsItSelected) {
    store->loadPreset(Path::grouped(Group::custom("Mine"), "Bass"));
    store->renamePreset(Path::grouped(Group::custom("Mine"), "Bass"), "Sub Bass");
    EXPECT_EQ(store->selectedPresetPath(), Path::grouped(Group::custom("Mine"), "Sub Bass"));
    EXPECT_TRUE(QFileInfo::exists(customFolder() + "/Mine/Sub Bass"));

    // Deleting an unrelated preset must not disturb the renamed selection.
    store->deletePreset(Path::grouped(Group::user(), "Pad"));
    EXPECT_EQ(store->selectedPresetPath(), Path::grouped(Group::custom("Mine"), "Sub Bass"));
}

TEST_F(PresetOperations, DeletingTheSelectedPresetLeavesItLoadedAsARestoredState) {
    store->loadPreset(Path::grouped(Group::user(), "Pad"));
    updates->clear();
    store->deletePreset(Path::grouped(Group::user(), "Pad"));
    // The parameters stay loaded, so the selection turns into a restored state with the same name
    // rather than pointing at a missing file.
    EXPECT_EQ(store->selectedPresetPath(), Path::restoredState("Pad"));
    EXPECT_FALSE(QFileInfo::exists(userFolder() + "/Pad"));
    EXPECT_EQ(updates->count(), 1);
}

// Every case must fail with its exact title and message. Afterwards, neither listing may have
// changed and no update may have been sent.
TEST_F(PresetOperations, RefusedPresetOperationsNameTheirErrorAndKeepEveryFile) {
    const QStringList userBefore = entries(userFolder());
    const QStringList factoryBefore = entries(factory() + "/Synth");
    struct Case {
        const char* name;
        std::function<void()> operation;
        QString error;
    };
    // The cases cover restored states, which have no file; an unlisted name; read-only factory and
    // starter presets; and new names that would leave the folder ("../Pad") or be hidden (".Pad").
    const Case cases[] = {
        {"rename a restored state", [&] { store->renamePreset(Path::restoredState("Pad"), "X"); },
         "Preset Not Found / The " + lq + "Pad" + rq + " preset couldn't be found."},
        {"delete a restored state", [&] { store->deletePreset(Path::restoredState("Pad")); },
         "Preset Not Found / The " + lq + "Pad" + rq + " preset couldn't be found."},
        {"export an unlisted preset",
         [&] { store->exportPreset(Path::grouped(Group::user(), "Nope")); },
         "Preset Not Found / The " + lq + "Nope" + rq + " preset couldn't be found."},
        {"rename a factory preset",
         [&] { store->renamePreset(Path::grouped(Group::factory("Synth"), "A"), "Z"); },
         "Preset Rename Failed / The " + lq + "A" + rq + " preset couldn't be renamed to \"Z\""},
        {"rename a starter preset",
         [&] { store->renamePreset(Path::starterPreset("Default"), "Z"); },
         "Preset Rename Failed / The " + lq + "Default" + rq +
             " preset couldn't be renamed to \"Z\""},
        {"delete a factory preset",
         [&] { store->deletePreset(Path::grouped(Group::factory("Synth"), "A")); },
         "Preset Delete Failed / The " + lq + "A" + rq + " preset couldn't be deleted."},
        {"delete a starter preset", [&] { store->deletePreset(Path::starterPreset("Default")); },
         "Preset Delete Failed / The " + lq + "Default" + rq + " preset couldn't be deleted."},
        {"rename out of the folder",
         [&] { store->renamePreset(Path::grouped(Group::user(), "Pad"), "../Pad"); },
         "Preset Rename Failed / The " + lq + "Pad" + rq +
             " preset couldn't be renamed to \"../Pad\""},
        {"rename to a hidden name",
         [&] { store->renamePreset(Path::grouped(Group::user(), "Pad"), ".Pad"); },
         "Preset Rename Failed / The " + lq + "Pad" + rq +
             " preset couldn't be renamed to \".Pad\""},
    };
    // The case name is streamed into the failure output, so a failing line reports which case
    // broke.
    for (const Case& c : cases) EXPECT_EQ(errorOf(c.operation), c.error) << c.name;
    EXPECT_EQ(entries(userFolder()), userBefore);
    EXPECT_EQ(entries(factory() + "/Synth"), factoryBefore);
    // The refused starter-preset delete must leave this factory file in place.
    EXPECT_TRUE(QFileInfo::exists(factory() + "/Default_Instrument"));
    EXPECT_EQ(updates->count(), 0);
}

TEST_F(PresetOperations, AFailedRenameLosesNeitherPreset) {
    // The target name is taken by a folder, which a file cannot replace.
    QDir().mkpath(userFolder() + "/Folder/inside");
    // Re-reads the User listing so that "Folder" is held by the list. Otherwise the rename would
    // be refused as a target the list does not hold, as a later test shows, and would never reach
    // the replace that fails.
    store->presetFiles(Group::user(), userFolder());
    EXPECT_TRUE(errorOf([&] {
                    store->renamePreset(Path::grouped(Group::user(), "Pad"), "Folder");
                }).startsWith("Preset Rename Failed"));
    // Both sides survive the failure: Pad keeps its content and the folder keeps its contents.
    EXPECT_EQ(cutoffOf(userFolder() + "/Pad"), "2");
    EXPECT_TRUE(QFileInfo::exists(userFolder() + "/Folder/inside"));
}

TEST_F(PresetOperations, OnlyCustomGroupsCanBeRenamed) {
    // These are custom folders with the same names as the User group and a factory group. The
    // listing check below shows that none of the refused renames touched them.
    QDir().mkpath(customFolder() + "/User");
    QDir().mkpath(customFolder() + "/Synth");
    const QString userError = errorOf([&] { store->renameGroup(Group::user(), "Renamed"); });
    EXPECT_EQ(userError, "Group Rename Failed / The " + lq + "User" + rq +
                             " preset group couldn't be renamed to \"Renamed\"");
    EXPECT_TRUE(errorOf([&] {
                    store->renameGroup(Group::factory("Synth"), "Renamed");
                }).startsWith("Group Rename Failed"));
    EXPECT_TRUE(errorOf([&] {
                    store->renameGroup(Group::custom("Gone"), "Renamed");
                }).startsWith("Group Rename Failed"));
    EXPECT_TRUE(errorOf([&] {
                    store->renameGroup(Group::custom("Mine"), "a/b");
                }).startsWith("Group Rename Failed"));
    // Groups never merge, even into an empty folder.
    QDir().mkpath(customFolder() + "/Empty");
    EXPECT_TRUE(errorOf([&] {
                    store->renameGroup(Group::custom("Mine"), "Empty");
                }).startsWith("Group Rename Failed"));
    // "Mine" is still present and "Empty" is still empty, so the refused merge moved nothing.
    EXPECT_EQ(entries(customFolder()), (QStringList{"Empty", "Mine", "Other", "Synth", "User"}));
    // Renaming to the current name succeeds without error and, as the count below shows, without
    // an update.
    EXPECT_NO_THROW(store->renameGroup(Group::custom("Mine"), "Mine"));
    EXPECT_EQ(updates->count(), 0);
}

// Renaming the selected group must carry the selection, the stored setting and the folder monitor
// over to the new name.
TEST_F(PresetOperations, RenamingTheSelectedGroupSelectsItUnderItsNewName) {
    store->loadPreset(Path::grouped(Group::custom("Mine"), "Bass"));
    updates->clear();
    store->renameGroup(Group::custom("Mine"), "Yours");
    EXPECT_EQ(store->selectedGroup(), Group::custom("Yours"));
    EXPECT_EQ(settings.settings().object("PresetManager.selectedGroup"),
              QVariant(QVariantList{"Custom", "Yours"}));
    EXPECT_EQ(store->selectedGroupMonitor()->folder(), customFolder() + "/Yours");
    EXPECT_EQ(store->presetNames(Group::custom("Yours"))->keys(), std::vector<QString>{"Bass"});
    // The selected preset path is not rewritten: it still names the group "Mine".
    EXPECT_EQ(store->selectedPresetPath(), Path::grouped(Group::custom("Mine"), "Bass"));
    EXPECT_EQ(updates->count(), 1);

    // Renaming a group that is not selected leaves the selection alone and sends no further
    // update.
    store->renameGroup(Group::custom("Other"), "Another");
    EXPECT_EQ(store->selectedGroup(), Group::custom("Yours"));
    EXPECT_EQ(updates->count(), 1);
}

// Deleting the selected custom group removes its folder, moves the selection and monitor to User,
// and turns the loaded preset into a restored state. This sends two updates.
TEST_F(PresetOperations, DeletingTheSelectedCustomGroupMovesTheSelectionToUserFirst) {
    store->loadPreset(Path::grouped(Group::custom("Mine"), "Bass"));
    updates->clear();
    store->deleteGroup(Group::custom("Mine"));
    EXPECT_FALSE(QFileInfo::exists(customFolder() + "/Mine"));
    EXPECT_EQ(store->selectedGroup(), Group::user());
    EXPECT_EQ(store->selectedGroupMonitor()->folder(), userFolder());
    EXPECT_EQ(store->selectedPresetPath(), Path::restoredState("Bass"));
    EXPECT_EQ(updates->count(), 2);

    // A second delete of the same group is refused because it no longer exists. ".." is refused so
    // that nothing above the custom folder is removed.
    EXPECT_TRUE(errorOf([&] {
                    store->deleteGroup(Group::custom("Mine"));
                }).startsWith("Group Delete Failed / The " + lq + "Mine" + rq));
    EXPECT_TRUE(errorOf([&] {
                    store->deleteGroup(Group::custom(".."));
                }).startsWith("Group Delete Failed"));
    EXPECT_TRUE(QFileInfo::exists(container() + "/UserPresets/Pad"));
    // Each of the two failed deletes still sends an update, which raises the count from 2 to 4.
    EXPECT_EQ(updates->count(), 4) << "sent also when the deletion failed";

    // Called without errorOf, so it must not throw. The factory files must still remain
    // afterwards.
    store->deleteGroup(Group::factory("Synth"));
    EXPECT_TRUE(QFileInfo::exists(factory() + "/Synth/A"));
}

TEST_F(PresetOperations, DeletingTheUserGroupRemovesEveryUserPreset) {
    store->loadPreset(Path::grouped(Group::user(), "Pad"));
    // A sub-folder inside User must be removed along with the plain preset files.
    QDir().mkpath(userFolder() + "/Folder/inside");
    store->deleteGroup(Group::user());
    EXPECT_EQ(entries(userFolder()), QStringList{});
    EXPECT_EQ(store->selectedPresetPath(), Path::restoredState("Pad"));
    EXPECT_TRUE(QFileInfo::exists(customFolder() + "/Mine/Bass"));

    // Once the folder itself is gone, deleting the User group fails with its own "Delete All"
    // title.
    ASSERT_TRUE(QDir(userFolder()).removeRecursively());
    EXPECT_EQ(errorOf([&] { store->deleteGroup(Group::user()); }),
              "Preset Delete All Failed / Presets in the User group couldn't be deleted.");
}

// Creating a group only makes its folder: the selection stays on User and no update is sent.
TEST_F(PresetOperations, CreatingAGroupMakesItsFolderOnly) {
    store->createGroup("New Group");
    EXPECT_TRUE(QFileInfo(customFolder() + "/New Group").isDir());
    EXPECT_EQ(store->selectedGroup(), Group::user());
    EXPECT_EQ(updates->count(), 0);
    // Covers the empty name, a parent reference, a hidden name and a path separator. The name is
    // quoted in each error message.
    for (const char* name : {"", "..", ".hidden", "a/b"}) {
        EXPECT_EQ(errorOf([&] { store->createGroup(name); }),
                  "Group Create Failed / The " + lq + name + rq +
                      " preset group couldn't be created")
            << name;
    }
    // Only "New Group" was added, so none of the refused names created a folder.
    EXPECT_EQ(entries(customFolder()), (QStringList{"Mine", "New Group", "Other"}));
}

TEST_F(PresetOperations, ExportingAGroupCopiesEveryPresetInListingOrder) {
    // Returns paths to copies, each named after its preset with ".vemo" appended. The content is
    // unchanged, which the cutoff check confirms.
    const QStringList copies = store->presetURLsForExport(Group::custom("Other"));
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(QFileInfo(copies[0]).fileName(), "Keys.vemo");
    EXPECT_EQ(cutoffOf(copies[0]), "4");
    // The copies are removed so that they do not leak into other tests.
    QFile::remove(copies[0]);

    const QStringList userCopies = store->presetURLsForExport(Group::user());
    QStringList names;
    for (const QString& copy : userCopies) names.append(QFileInfo(copy).fileName());
    // The copies follow the listing's order: "Lead v1" comes before "Lead v1.2", which comes
    // before "Pad".
    EXPECT_EQ(names, (QStringList{"Lead v1.vemo", "Lead v1.2.vemo", "Pad.vemo"}));
    for (const QString& copy : userCopies) QFile::remove(copy);

    QDir().mkpath(customFolder() + "/Empty");
    // A factory group and an empty custom group both report "Nothing to Export". A group whose
    // folder is missing reports a storage access failure instead.
    EXPECT_EQ(errorOf([&] { store->presetURLsForExport(Group::factory("Synth")); }),
              "Nothing to Export / The " + lq + "Synth" + rq +
                  " group doesn't contain any presets.");
    EXPECT_TRUE(errorOf([&] {
                    store->presetURLsForExport(Group::custom("Empty"));
                }).startsWith("Nothing to Export"));
    EXPECT_TRUE(errorOf([&] {
                    store->presetURLsForExport(Group::custom("Gone"));
                }).startsWith("Preset Storage Access Failed"));
}

// The copy of a read-only factory preset must be writable, so that it can be edited after export.
TEST_F(PresetOperations, AFactoryPresetExportsAsAWritableCopy) {
    const QString copy = store->exportPreset(Path::grouped(Group::factory("Leads"), "C"));
    EXPECT_EQ(QFileInfo(copy).fileName(), "C.vemo");
    EXPECT_TRUE(QFileInfo(copy).isWritable());
    QFile::remove(copy);
}

// A factory group cannot receive files, so opening a file switches to User. "Pad.vemo" loses its
// suffix, and because "Pad" is taken it becomes "Pad (2)". The loaded document then sets the
// unit's cutoff to 9.
TEST_F(PresetOperations, OpeningAFileWhileAFactoryGroupIsSelectedImportsIntoUser) {
    store->loadPreset(Path::grouped(Group::factory("Synth"), "A"));
    writeDocument(root.filePath("outside/Pad.vemo"), document("9"));
    updates->clear();

    store->importPresetFile(root.filePath("outside/Pad.vemo"));

    EXPECT_EQ(store->selectedGroup(), Group::user());
    EXPECT_EQ(cutoffOf(userFolder() + "/Pad (2)"), "9");
    EXPECT_EQ(store->selectedPresetPath(), Path::grouped(Group::user(), "Pad (2)"));
    EXPECT_FLOAT_EQ(unit->parameter("VAFilter.Cutoff")->value(), 9.0f);
    EXPECT_EQ(updates->count(), 2) << "the group switch, then the load";
}

// A file without the ".vemo" suffix keeps its name. "Bass" collides with the existing preset and
// becomes "Bass (2)".
TEST_F(PresetOperations, OpeningAFileImportsIntoTheSelectedCustomGroup) {
    store->loadPreset(Path::grouped(Group::custom("Mine"), "Bass"));
    writeDocument(root.filePath("outside/Bass"), document("8"));
    store->importPresetFile(root.filePath("outside/Bass"));
    EXPECT_EQ(cutoffOf(customFolder() + "/Mine/Bass (2)"), "8");
    EXPECT_EQ(store->selectedPresetPath(), Path::grouped(Group::custom("Mine"), "Bass (2)"));

    QDir().mkpath(root.filePath("outside/Folder.vemo"));
    // The directory is refused, and the message names both the file and the group it was meant
    // for.
    EXPECT_EQ(errorOf([&] { store->importPresetFile(root.filePath("outside/Folder.vemo")); }),
              "Preset Import Failed / The " + lq + "Folder.vemo" + rq +
                  " preset couldn't be imported into the " + lq + "Mine" + rq + " group.");
    // Removing ".vemo" from this file name leaves an empty name, so the import must fail.
    writeDocument(root.filePath("outside/.vemo"));
    EXPECT_TRUE(errorOf([&] {
                    store->importPresetFile(root.filePath("outside/.vemo"));
                }).startsWith("Preset Import Failed"));
    // A version newer than the code accepts: the copy succeeds, but loading it fails.
    writeDocument(root.filePath("outside/Newer.vemo"),
                  {{"version", 14}, {"parameters", QVariantMap{}}});
    EXPECT_TRUE(errorOf([&] {
                    store->importPresetFile(root.filePath("outside/Newer.vemo"));
                }).startsWith("Version Mismatch"))
        << "a load failure is not an import failure";
    EXPECT_TRUE(QFileInfo::exists(customFolder() + "/Mine/Newer")) << "and the copy stays";
}

// Each refused input must fail through both import entry points before anything is written into
// User.
TEST_F(PresetOperations, ImportsRefuseWhatIsNoPresetBeforeWritingAnything) {
    const QString tooLarge = root.filePath("outside/Large.vemo");
    writeFile(tooLarge, "{}");
    // The file is made one byte larger than the bound without writing any content into it.
    ASSERT_TRUE(QFile::resize(tooLarge, PresetManager::maximumPresetFileSize + 1));
    writeFile(root.filePath("outside/Broken.vemo"), "not json");
    writeFile(root.filePath("outside/List.vemo"), "[13]");
    const QStringList refused{tooLarge, root.filePath("outside/Broken.vemo"),
                              root.filePath("outside/List.vemo"),
                              // Reports a size of 0 and is read to its end: not a document.
                              "/proc/self/status"};
    const QStringList before = entries(userFolder());
    for (const QString& file : refused) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_TRUE(
            errorOf([&] { store->importPresetFile(file); }).startsWith("Preset Import Failed"));
        EXPECT_TRUE(errorOf([&] {
                        store->importPresets({file}, Group::user());
                    }).startsWith("Preset Import Failed"));
        EXPECT_EQ(entries(userFolder()), before) << "nothing written";
    }

    // The largest file read: a document padded to the bound.
    const QString largest = root.filePath("outside/Largest.vemo");
    QByteArray bytes = QJsonDocument(QJsonObject::fromVariantMap(document("7"))).toJson();
    // The trailing spaces are JSON whitespace, so the document still parses. For example, if the
    // JSON were 300 bytes, this appends maximumPresetFileSize minus 300 spaces to reach the bound
    // exactly.
    bytes.append(QByteArray(PresetManager::maximumPresetFileSize - bytes.size(), ' '));
    writeFile(largest, bytes);
    store->importPresets({largest}, Group::user());
    EXPECT_EQ(cutoffOf(userFolder() + "/Largest"), "7");
    // A file exactly at the bound is accepted, so the limit is inclusive. The copy keeps every
    // byte, padding included.
    EXPECT_EQ(QFileInfo(userFolder() + "/Largest").size(), PresetManager::maximumPresetFileSize);
}

class PresetLinks : public PresetOperations {
protected:
    /// A folder outside the container with a file in it, and links to both from inside: a
    /// custom group, an entry of a group and a User preset that lead out, one that leads
    /// nowhere, and one that stays inside the container.
    void SetUp() override {
        // The base layout comes first. makeStore runs again at the end so that the store lists the
        // folders with the links already in place.
        PresetOperations::SetUp();
        writeDocument(outside() + "/Keep", document("5"));
        ASSERT_TRUE(QFile::link(outside(), customFolder() + "/Linked"));
        ASSERT_TRUE(QFile::link(outside(), customFolder() + "/Mine/Away"));
        ASSERT_TRUE(QFile::link(outside() + "/Keep", userFolder() + "/Keep"));
        ASSERT_TRUE(QFile::link(root.filePath("nowhere"), userFolder() + "/Dangling"));
        // This link stays inside the container: Other/Pad leads to the User preset Pad.
        ASSERT_TRUE(QFile::link(userFolder() + "/Pad", customFolder() + "/Other/Pad"));
        makeStore();
    }
    QString outside() const { return root.filePath("outside"); }
    // Collects display names so that group lists can be compared as text.
    static QStringList names(const std::vector<Group>& groups) {
        QStringList result;
        for (const Group& group : groups) result.append(group.displayName());
        return result;
    }
};

TEST_F(PresetLinks, DeletingAndRenamingActOnTheLinkNeverOnWhatItLeadsTo) {
    // Deleting the linked group removes only the link, so the folder it pointed to and its file
    // remain.
    EXPECT_NO_THROW(store->deleteGroup(Group::custom("Linked")));
    EXPECT_FALSE(QFileInfo(customFolder() + "/Linked").isSymLink());
    EXPECT_EQ(cutoffOf(outside() + "/Keep"), "5") << "the file outside survives";
    // "Mine" contains the link "Away", which leads outside the container. The group is removed
    // without following that link; the last line checks that the outside file is still intact.
    store->deleteGroup(Group::custom("Mine"));
    EXPECT_FALSE(QFileInfo::exists(customFolder() + "/Mine"));

    store->renamePreset(Path::grouped(Group::custom("Other"), "Pad"), "Pad Link");
    EXPECT_TRUE(QFileInfo(customFolder() + "/Other/Pad Link").isSymLink());
    // Re-reads Other so that the list holds the renamed link before it is deleted.
    store->presetFiles(Group::custom("Other"), customFolder() + "/Other");
    store->deletePreset(Path::grouped(Group::custom("Other"), "Pad Link"));
    EXPECT_FALSE(QFileInfo(customFolder() + "/Other/Pad Link").isSymLink());
    EXPECT_EQ(cutoffOf(userFolder() + "/Pad"), "2");

    store->deleteGroup(Group::user());
    EXPECT_EQ(cutoffOf(outside() + "/Keep"), "5");
}

TEST_F(PresetLinks, SavingNeverWritesThroughALinkNorOverAnEntryTheListDoesNotHold) {
    // A file on disk that the list does not hold yet: no overwrite question was asked for it.
    writeDocument(userFolder() + "/Unlisted", document("6"));
    // Sets the cutoff to 9 so that any save that wrote through would show up as "9".
    unit->parameter("VAFilter.Cutoff")->setValue(9.0f);
    const QString failed =
        "Preset Save Failed / The " + lq + "%1" + rq + " preset couldn't be saved.";
    // The three targets are a link leading out, a dangling link, and a file the list does not yet
    // hold. Each save is refused with the name substituted into the message.
    for (const char* name : {"Keep", "Dangling", "Unlisted"})
        EXPECT_EQ(errorOf([&] { store->savePreset(name); }), failed.arg(name)) << name;
    EXPECT_EQ(cutoffOf(outside() + "/Keep"), "5") << "the file outside is untouched";
    EXPECT_TRUE(QFileInfo(userFolder() + "/Keep").isSymLink());
    EXPECT_TRUE(QFileInfo(userFolder() + "/Dangling").isSymLink());
    EXPECT_FALSE(QFileInfo::exists(root.filePath("nowhere")));
    EXPECT_EQ(cutoffOf(userFolder() + "/Unlisted"), "6");

    // A link that stays inside the container is listed, and still never written through.
    store->selectGroupWatchingFolder(Group::custom("Other"));
    EXPECT_EQ(errorOf([&] { store->savePreset("Pad"); }), failed.arg("Pad"));
    EXPECT_TRUE(QFileInfo(customFolder() + "/Other/Pad").isSymLink());
    EXPECT_EQ(cutoffOf(userFolder() + "/Pad"), "2");

    // A listed preset file is replaced, as the browser asked before.
    store->savePreset("Keys");
    EXPECT_EQ(cutoffOf(customFolder() + "/Other/Keys"), "9");
}

// Renaming onto any entry the list does not hold is refused. The target file and both links keep
// their state, and no update is sent.
TEST_F(PresetLinks, RenamingOntoAnEntryTheListDoesNotHoldIsRefused) {
    writeDocument(userFolder() + "/Unlisted", document("6"));
    for (const char* name : {"Keep", "Dangling", "Unlisted"})
        EXPECT_EQ(errorOf([&] { store->renamePreset(Path::grouped(Group::user(), "Pad"), name); }),
                  "Preset Rename Failed / The " + lq + "Pad" + rq +
                      " preset couldn't be renamed to \"" + name + "\"")
            << name;
    EXPECT_EQ(cutoffOf(userFolder() + "/Pad"), "2");
    EXPECT_EQ(cutoffOf(userFolder() + "/Unlisted"), "6");
    EXPECT_TRUE(QFileInfo(userFolder() + "/Keep").isSymLink());
    EXPECT_TRUE(QFileInfo(userFolder() + "/Dangling").isSymLink());
    EXPECT_EQ(cutoffOf(outside() + "/Keep"), "5");
    EXPECT_EQ(updates->count(), 0);
}

// The "Linked" group, the User entries "Keep" and "Dangling", and Mine's "Away" link are all left
// out. Other's link to Pad stays inside the container, so it is listed.
TEST_F(PresetLinks, ListingsLeaveOutLinksThatLeadOutOfTheContainer) {
    EXPECT_EQ(names(store->customGroups()), (QStringList{"Mine", "Other"}));
    EXPECT_EQ(store->presetNames(Group::user())->keys(),
              (std::vector<QString>{"Lead v1", "Lead v1.2", "Pad"}));
    EXPECT_EQ(store->presetNames(Group::custom("Mine"))->keys(), (std::vector<QString>{"Bass"}));
    EXPECT_EQ(store->presetNames(Group::custom("Other"))->keys(),
              (std::vector<QString>{"Keys", "Pad"}));
    EXPECT_EQ(store->listUserPresets().size(), 3);
    EXPECT_EQ(store->presetURLsForExport(Group::custom("Mine")).size(), 1);
}

// The first "Bass.vemo" collides with the existing "Bass" and becomes "Bass (2)"; the second
// becomes "Bass (3)". The copies keep the order of the input files, which the cutoff checks
// confirm. No update is sent, because the selection does not change.
TEST_F(PresetOperations, ImportingSeveralFilesGivesEachAFreeName) {
    writeDocument(root.filePath("a/Bass.vemo"), document("5"));
    writeDocument(root.filePath("b/Bass.vemo"), document("6"));
    writeDocument(root.filePath("c/Lead"), document("7"));
    store->importPresets(
        {root.filePath("a/Bass.vemo"), root.filePath("b/Bass.vemo"), root.filePath("c/Lead")},
        Group::custom("Mine"));
    EXPECT_EQ(entries(customFolder() + "/Mine"),
              (QStringList{"Bass", "Bass (2)", "Bass (3)", "Lead"}));
    EXPECT_EQ(cutoffOf(customFolder() + "/Mine/Bass (2)"), "5");
    EXPECT_EQ(cutoffOf(customFolder() + "/Mine/Bass (3)"), "6");
    EXPECT_EQ(updates->count(), 0);

    // A factory group receives into User.
    store->importPresets({root.filePath("c/Lead")}, Group::factory("Synth"));
    EXPECT_TRUE(QFileInfo::exists(userFolder() + "/Lead"));
    EXPECT_FALSE(QFileInfo::exists(factory() + "/Synth/Lead"));
}

// "One" is copied. The directory fails, so "Three" is never tried. The error is a general one for
// the whole selection rather than naming the failing file.
TEST_F(PresetOperations, ImportStopsAtTheFirstFailureAndKeepsWhatItCopied) {
    writeDocument(root.filePath("a/One.vemo"));
    QDir().mkpath(root.filePath("a/Folder.vemo"));
    writeDocument(root.filePath("a/Three.vemo"));
    const QStringList files{root.filePath("a/One.vemo"), root.filePath("a/Folder.vemo"),
                            root.filePath("a/Three.vemo")};
    EXPECT_EQ(errorOf([&] { store->importPresets(files, Group::user()); }),
              "Preset Import Failed / Selected presets couldn't be imported into the " + lq +
                  "User" + rq + " group.");
    EXPECT_TRUE(QFileInfo::exists(userFolder() + "/One"));
    EXPECT_FALSE(QFileInfo::exists(userFolder() + "/Folder"));
    EXPECT_FALSE(QFileInfo::exists(userFolder() + "/Three"));
}

} // namespace
} // namespace vemo::test
