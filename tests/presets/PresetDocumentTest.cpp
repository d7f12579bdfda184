/*
 * Exercises PresetManager's preset documents end to end against the fixture's unit and on-disk
 * folders: saving, loading, validating, importing and exporting. A test typically changes
 * parameters on unit, calls savePreset, loadPreset or applyState on store, then reads the written
 * file back with readDocument. It also inspects unit->events, unit->loadedStates and the engine's
 * render gate. Files written straight to disk are followed by presetFiles before they are loaded.
 * Failures are checked through the VemoError titles and messages the store throws, and through the
 * folders staying unchanged.
 */
#include "tests/presets/PresetTestSupport.h"

#include "VemoLibrary/model/ModuleInfo.h"
#include "tests/model/QtPrinters.h"
#include "tests/support/FullDisk.h"

#include <QSet>
#include <QSignalSpy>

#include <atomic>
#include <thread>

namespace vemo::test {
namespace {

using Group = PresetManager::Group;
using Path = PresetManager::Path;

// Gives the file's whole contents, or an empty array when it cannot be opened, so a missing file
// reads the same as an empty one.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The text errorOf is expected to give for a failed save of name, with the name in curly quotes.
QString saveFailed(const QString& name) {
    return "Preset Save Failed / The \u201C" + name + "\u201D preset couldn't be saved.";
}

// Every test starts with the factory content written before the store is made, so factory groups
// such as "Synth" and its preset "A" exist from the start.
class PresetDocument : public PresetStoreFixture {
protected:
    void SetUp() override {
        writeFactoryContent();
        makeStore();
    }

    // Builds a PerformParameters with only the listed slot indexes assigned; the others keep their
    // default, unassigned value.
    PerformParameters slots(std::initializer_list<std::pair<int, PerformParameters::Item>> items) {
        PerformParameters parameters;
        for (const auto& [slot, item] : items) parameters.items[slot] = item;
        return parameters;
    }
};

TEST_F(PresetDocument, SaveWritesTheCurrentFormatWithEightPerformEntries) {
    // The second parameter sharing this key path gets 999, which must not reach the document,
    // since only the first in tree order is written.
    unit->parameter("VAFilter.Cutoff")->setValue(250.0f);
    unit->parameter("VAFilter.Cutoff", 1)->setValue(999.0f);
    // Mode 1.0 is expected in the file as its state text "High Pass", not as a number.
    unit->parameter("VAFilter.Mode")->setValue(1.0f);
    unit->perform = slots({{2, {"Cut", "VAFilter.Cutoff"}}});

    store->savePreset("Pad 1");

    const QVariantMap saved = readDocument(userFolder() + "/Pad 1");
    const QStringList keys = saved.keys();
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()),
              (QSet<QString>{"version", "audioUnit", "lanes", "polyphony", "modulations",
                             "parameters", "perform"}));
    EXPECT_EQ(saved["version"].toInt(), 13);
    EXPECT_EQ(saved["audioUnit"].toString(), "Vemo by Tovrin");
    EXPECT_EQ(saved["lanes"].toList().size(), 1) << "the grid's part comes from the unit";
    // Module parameters only; of two with one key path the first in tree order; a parameter
    // without state text is written as "".
    EXPECT_EQ(saved["parameters"].toMap(), (QVariantMap{{"VAFilter.Cutoff", "250"},
                                                        {"VAFilter.Mode", "High Pass"},
                                                        {"NotePad.Text", ""}}));
    // Eight entries are written whatever is assigned; an unassigned slot is an empty object, and
    // the assigned one keeps its index 2.
    const QVariantList perform = saved["perform"].toList();
    ASSERT_EQ(perform.size(), 8);
    EXPECT_EQ(perform[2].toMap(), (QVariantMap{{"title", "Cut"}, {"KeyPath", "VAFilter.Cutoff"}}));
    EXPECT_EQ(perform[0].toMap(), QVariantMap{});
    // Saving also selects the new preset and lists it in the user group.
    EXPECT_EQ(store->selectedPresetPath(), Path::grouped(Group::user(), "Pad 1"));
    ASSERT_TRUE(store->presetNames(Group::user()));
    EXPECT_TRUE(store->presetNames(Group::user())->contains("Pad 1"));
}

// The document's two lanes reach the unit and the unknown parameter is ignored. The events must
// run in this order: loadState with rendering suspended and a jump requested, then the perform
// parameters, then reset while still suspended. Afterwards the gate is resumed and unlocked, with
// the jump left set.
TEST_F(PresetDocument, LoadRebuildsTheGridWhileRenderingIsSuspendedThenJumps) {
    QVariantMap state = document("123");
    state["parameters"] = QVariantMap{
        {"VAFilter.Cutoff", "123"}, {"VAFilter.Mode", "Low Pass"}, {"Missing.Parameter", "5"}};
    state["lanes"] = QVariantList{QVariantMap{{"type", "Audio"}}, QVariantMap{{"type", "MIDI"}}};
    state["perform"] =
        QVariantList{QVariantMap{{"title", "Cut"}, {"KeyPath", "VAFilter.Cutoff"}}, QVariantMap{}};
    writeDocument(userFolder() + "/Lead", state);
    processEvents();
    // Called after writing the file directly, as the other tests here do before loading such a
    // file.
    store->presetFiles(Group::user(), userFolder());
    // Cleared so that only the load's own events are compared.
    unit->events.clear();

    store->loadPreset(Path::grouped(Group::user(), "Lead"));

    ASSERT_EQ(unit->loadedStates.size(), 1u);
    EXPECT_EQ(unit->loadedStates[0]["lanes"].toList().size(), 2);
    EXPECT_EQ(unit->loadedStates[0]["version"].toInt(), 13);
    const std::vector<QString> expected{"loadState suspended=1 jump=1", "setPerformParameters",
                                        "reset suspended=1"};
    EXPECT_EQ(unit->events, expected);
    const DSPKernel::RenderGate gate = unit->engine->renderGate();
    EXPECT_FALSE(gate.suspended);
    EXPECT_TRUE(gate.jumps) << "the render thread consumes the jump";
    EXPECT_FALSE(gate.locked);
    // Values land in the tree the load built.
    EXPECT_FLOAT_EQ(unit->parameter("VAFilter.Cutoff")->value(), 123.0f);
    // The second parameter with this key path keeps the rebuilt tree's 0; only the first receives
    // the text.
    EXPECT_FLOAT_EQ(unit->parameter("VAFilter.Cutoff", 1)->value(), 0.0f);
    EXPECT_FLOAT_EQ(unit->parameter("VAFilter.Mode")->value(), 0.0f);
    // The document's two perform entries, one assigned and one empty, still give eight slots, with
    // the assignment in slot 0.
    EXPECT_EQ(unit->perform.items.size(), 8u);
    EXPECT_EQ(unit->perform.items[0], (PerformParameters::Item{"Cut", "VAFilter.Cutoff"}));
    EXPECT_EQ(store->selectedPresetPath(), Path::grouped(Group::user(), "Lead"));
}

// loadState throws partway through, so only its event is recorded. Even so, the gate is neither
// suspended nor locked afterwards, and the jump is still pending.
TEST_F(PresetDocument, ALoadThatFailsMidwayStillResumesRenderingWithTheJumpPending) {
    unit->failLoad = true;
    unit->events.clear();

    EXPECT_THROW(PresetManager::applyStateOnMainActor(*unit, document("123"), {}),
                 std::runtime_error);

    const std::vector<QString> expected{"loadState suspended=1 jump=1"};
    EXPECT_EQ(unit->events, expected);
    const DSPKernel::RenderGate gate = unit->engine->renderGate();
    EXPECT_FALSE(gate.suspended) << "rendering resumes with whatever the load left";
    EXPECT_TRUE(gate.jumps);
    EXPECT_FALSE(gate.locked);
}

// The values pass through their text form in the file and back, and must come out exactly equal,
// including Mode's text title.
TEST_F(PresetDocument, SavedPresetLoadsBackTheSameParameters) {
    unit->parameter("VAFilter.Cutoff")->setValue(0.25f);
    unit->parameter("VAFilter.Mode")->setValue(1.0f);
    store->savePreset("Round Trip");
    unit->parameter("VAFilter.Cutoff")->setValue(900.0f);

    store->loadPreset(Path::grouped(Group::user(), "Round Trip"));

    EXPECT_FLOAT_EQ(unit->parameter("VAFilter.Cutoff")->value(), 0.25f);
    EXPECT_FLOAT_EQ(unit->parameter("VAFilter.Mode")->value(), 1.0f);
}

// Texts that parse as no number, or match no title, leave the value at 0, as the rebuilt tree set
// it.
TEST_F(PresetDocument, ParameterTextsThatNameNothingLeaveValuesAlone) {
    // The rebuilt tree starts at 0 for Cutoff and Mode.
    struct Case {
        const char* keyPath;
        const char* text;
        float expected;
    };
    const Case cases[] = {
        {"VAFilter.Cutoff", "not a number", 0.0f},
        {"VAFilter.Mode", "Band Pass", 0.0f},
        {"VAFilter.Mode", "High Pass", 1.0f},
        // The first item with exactly that title.
        {"VAFilter.Mode", "Low Pass", 0.0f},
    };
    for (const Case& c : cases) {
        QVariantMap state = document();
        state["parameters"] = QVariantMap{{c.keyPath, c.text}};
        // Each case applies a full fresh document, so one case's value does not carry into the
        // next.
        store->applyState(state, "Case");
        EXPECT_FLOAT_EQ(unit->parameter(c.keyPath)->value(), c.expected)
            << c.keyPath << " = " << c.text;
    }
    // An empty "parameters" object is accepted.
    QVariantMap state = document();
    state["parameters"] = QVariantMap{};
    EXPECT_NO_THROW(store->applyState(state, "Empty"));
}

// When perform is absent or not a list, all eight slots end up empty. An entry without KeyPath
// leaves its own slot empty, and entries past the eighth are dropped. One entry with a non-text
// title empties every slot, including the valid one.
TEST_F(PresetDocument, PerformEntriesAlwaysMakeEightSlots) {
    const QVariantMap assigned{{"title", "T"}, {"KeyPath", "K"}};
    struct Case {
        const char* name;
        QVariant perform;
        std::vector<int> assignedSlots;
    };
    const Case cases[] = {
        {"absent", QVariant(), {}},
        {"an object", QVariantMap{{"title", "T"}, {"KeyPath", "K"}}, {}},
        {"title without KeyPath", QVariantList{QVariantMap{{"title", "T"}}, assigned}, {1}},
        {"three entries", QVariantList{assigned, QVariantMap{}, assigned}, {0, 2}},
        {"ten entries", QVariantList(10, assigned), {0, 1, 2, 3, 4, 5, 6, 7}},
        {"an entry with a number", QVariantList{assigned, QVariantMap{{"title", 5}}}, {}},
    };
    for (const Case& c : cases) {
        // Slots 0 and 7 start assigned, so each case shows that the applied state replaces them
        // even when it assigns nothing.
        unit->perform = slots({{0, {"Old", "Old"}}, {7, {"Old", "Old"}}});
        QVariantMap state = document();
        if (c.perform.isValid()) state["perform"] = c.perform;
        store->applyState(state, "Case");
        ASSERT_EQ(unit->perform.items.size(), 8u) << c.name;
        std::vector<int> slotsSet;
        for (int slot = 0; slot < 8; ++slot)
            if (unit->perform.items[slot]) slotsSet.push_back(slot);
        EXPECT_EQ(slotsSet, c.assignedSlots) << c.name;
    }
}

// Every malformed file must throw a VemoError whose message names the preset, leave loadedStates
// empty and leave the preset unselected. The version must be a whole JSON number: 14, being too
// new, gives "Version Mismatch", and version 1 fails in migration. Parameters must be an object of
// texts.
TEST_F(PresetDocument, EveryFailureGivesItsErrorAndAppliesNothing) {
    struct Case {
        const char* name;
        QByteArray contents;
        const char* title;
    };
    const Case cases[] = {
        {"not JSON", "{ nope", "Unexpected Preset Format"},
        {"an array", "[1, 2]", "Unexpected Preset Format"},
        {"empty object", "{}", "Unexpected Preset Format"},
        {"no version", R"({"parameters": {}})", "Unexpected Preset Format"},
        {"version as text", R"({"version": "13", "parameters": {}})", "Unexpected Preset Format"},
        {"version 13.5", R"({"version": 13.5, "parameters": {}})", "Unexpected Preset Format"},
        {"version true", R"({"version": true, "parameters": {}})", "Unexpected Preset Format"},
        {"version 14", R"({"version": 14, "parameters": {}})", "Version Mismatch"},
        {"migration refuses", R"({"version": 1, "parameters": {}})", "Unexpected Preset Format"},
        {"no parameters", R"({"version": 13})", "Unexpected Preset Format"},
        {"parameters not texts", R"({"version": 13, "parameters": {"a": 1}})",
         "Unexpected Preset Format"},
        {"parameters an array", R"({"version": 13, "parameters": ["a"]})",
         "Unexpected Preset Format"},
    };
    for (const Case& c : cases) {
        // The same name is rewritten for each case and listed again before loading.
        writeFile(userFolder() + "/Broken", c.contents);
        store->presetFiles(Group::user(), userFolder());
        try {
            store->loadPreset(Path::grouped(Group::user(), "Broken"));
            ADD_FAILURE() << c.name << ": no error";
        } catch (const VemoError& error) {
            EXPECT_EQ(error.title(), c.title) << c.name;
            EXPECT_TRUE(error.message().contains("Broken")) << c.name;
        }
        EXPECT_TRUE(unit->loadedStates.empty()) << c.name;
        EXPECT_NE(store->selectedPresetPath(), Path::grouped(Group::user(), "Broken")) << c.name;
    }
}

TEST_F(PresetDocument, MissingAndUnreadableFilesAreReported) {
    // Returns an empty title when loading succeeds, so an unexpected success fails the comparison.
    const auto titleOf = [&](const Path& path) {
        try {
            store->loadPreset(path);
        } catch (const VemoError& error) {
            return error.title();
        }
        return QString();
    };
    EXPECT_EQ(titleOf(Path::restoredState("Custom")), "Preset Not Found");
    EXPECT_EQ(titleOf(Path::grouped(Group::user(), "Nothing")), "Preset Not Found");
    EXPECT_EQ(titleOf(Path::starterPreset("Nothing")), "Preset Not Found");

    // A folder where a preset file is expected, and a file one byte over maximumPresetFileSize,
    // both give "Preset Access Failed" rather than "Not Found".
    QDir().mkpath(userFolder() + "/Folder");
    writeFile(userFolder() + "/Huge", QByteArray(PresetManager::maximumPresetFileSize + 1, ' '));
    store->presetFiles(Group::user(), userFolder());
    EXPECT_EQ(titleOf(Path::grouped(Group::user(), "Folder")), "Preset Access Failed");
    EXPECT_EQ(titleOf(Path::grouped(Group::user(), "Huge")), "Preset Access Failed");
    EXPECT_TRUE(unit->loadedStates.empty());
}

// Loading from another group selects that group before the file is read, so a broken file still
// switches groups and sends one update. A custom group gets a monitor on its folder, while a
// factory group gets none. Switching to the factory group and loading "A" sends two more updates,
// three in all.
TEST_F(PresetDocument, LoadingAnotherGroupSelectsItEvenWhenTheFileIsBroken) {
    QDir().mkpath(customFolder() + "/Mine");
    writeFile(customFolder() + "/Mine/Broken", "garbage");
    store->reloadCustomGroups();
    store->presetFiles(Group::custom("Mine"), customFolder() + "/Mine");
    QSignalSpy updates(&store->publisher(), &PresetPublisher::updateSubject);

    EXPECT_THROW(store->loadPreset(Path::grouped(Group::custom("Mine"), "Broken")), VemoError);
    EXPECT_EQ(store->selectedGroup(), Group::custom("Mine"));
    EXPECT_EQ(updates.count(), 1);
    ASSERT_TRUE(store->selectedGroupMonitor());
    EXPECT_EQ(store->selectedGroupMonitor()->folder(), customFolder() + "/Mine");

    store->loadPreset(Path::grouped(Group::factory("Synth"), "A"));
    EXPECT_EQ(store->selectedGroup(), Group::factory("Synth"));
    EXPECT_EQ(store->selectedGroupMonitor(), nullptr) << "factory folders never change";
    EXPECT_EQ(updates.count(), 3) << "group switch, then the loaded preset";
}

// The factory folder is never written; the save goes to the user folder and selects the user
// group.
TEST_F(PresetDocument, SavingWhileAFactoryGroupIsSelectedSavesIntoUser) {
    store->loadPreset(Path::grouped(Group::factory("Synth"), "A"));
    store->savePreset("Mine");
    EXPECT_EQ(store->selectedGroup(), Group::user());
    EXPECT_TRUE(QFileInfo::exists(userFolder() + "/Mine"));
    EXPECT_FALSE(QFileInfo::exists(factory() + "/Synth/Mine"));
}

// Saving "A" again overwrites that file and keeps one entry for it; the names come back as A, B,
// C.
TEST_F(PresetDocument, SavingUnderAnExistingNameReplacesItInPlace) {
    writeDocument(userFolder() + "/A", document("1"));
    writeDocument(userFolder() + "/B", document("2"));
    store->presetFiles(Group::user(), userFolder());
    unit->parameter("VAFilter.Cutoff")->setValue(77.0f);

    store->savePreset("A");
    store->savePreset("C");

    EXPECT_EQ(store->presetNames(Group::user())->keys(), (std::vector<QString>{"A", "B", "C"}));
    EXPECT_EQ(readDocument(userFolder() + "/A")["parameters"].toMap()["VAFilter.Cutoff"], "77");
}

TEST_F(PresetDocument, SaveFailuresKeepWhatIsStored) {
    writeDocument(userFolder() + "/Keep", document("1"));
    // Each of these names must be refused with "Preset Save Failed": empty, dot names, hidden,
    // containing a separator, an embedded NUL (kept by giving fromUtf8 the length 5) and 256
    // characters. Afterwards the user folder holds only "Keep", and the container only its two
    // folders.
    for (const QString& name :
         {QString(""), QString("."), QString(".."), QString(".hidden"), QString("a/b"),
          QString::fromUtf8("nul\0x", 5), QString(256, 'x')}) {
        try {
            store->savePreset(name);
            ADD_FAILURE() << "saved " << name.toStdString();
        } catch (const VemoError& error) {
            EXPECT_EQ(error.title(), "Preset Save Failed");
        }
    }
    EXPECT_EQ(QDir(userFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"Keep"});
    EXPECT_EQ(QDir(container()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{"CustomPresetGroups", "UserPresets"}));

    // Without a unit the save must fail and leave the stored "Keep" with its old value.
    unit.reset(); // no unit, no state to save
    EXPECT_THROW(store->savePreset("Keep"), VemoError);
    EXPECT_EQ(readDocument(userFolder() + "/Keep")["parameters"].toMap()["VAFilter.Cutoff"], "1");
}

// applyState on another thread must block until the main thread has applied the state. The main
// loop pumps events until the host thread finishes, and by then all three events are recorded and
// loadState ran on the main thread.
TEST_F(PresetDocument, AStateAppliedFromAnotherThreadReturnsAfterTheMainThreadAppliedIt) {
    std::atomic<bool> done = false;
    std::vector<QString> eventsWhenDone;
    std::thread host([&] {
        store->applyState(document("321"));
        eventsWhenDone = unit->events;
        done = true;
    });
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    host.join();

    EXPECT_EQ(unit->loadThread, QCoreApplication::instance()->thread());
    ASSERT_EQ(eventsWhenDone.size(), 3u);
    EXPECT_EQ(eventsWhenDone.back(), "reset suspended=1");
    EXPECT_FLOAT_EQ(unit->parameter("VAFilter.Cutoff")->value(), 321.0f);
}

// Without a unit a valid document is still checked and accepted, with no effect, and nothing is
// reported as state. A bad version still throws.
TEST_F(PresetDocument, WithoutAUnitAStateIsCheckedButNothingHappens) {
    unit.reset();
    EXPECT_NO_THROW(store->applyState(document()));
    EXPECT_EQ(store->stateDictionary(), std::nullopt);
    EXPECT_THROW(store->applyState(QVariantMap{{"version", 14}}), VemoError);
}

// With true, a taken name gets the lowest free " (n)": "Pad" and "Pad (2)" exist, so the result is
// "Pad (3)". With false the existing path is returned as is. "Lone (3)" does not block "Lone". A
// factory group imports into the user folder, and a custom group's path is given even before its
// folder exists. A ".." in the name or the group gives nullopt.
TEST_F(PresetDocument, ImportNamesAreMadeFreeInTheReceivingGroup) {
    for (const char* name : {"Pad", "Pad (2)", "Lone (3)"})
        writeDocument(userFolder() + "/" + name);
    store->presetFiles(Group::user(), userFolder());
    EXPECT_EQ(store->importURL("Pad", Group::user(), true), userFolder() + "/Pad (3)");
    EXPECT_EQ(store->importURL("Pad", Group::user(), false), userFolder() + "/Pad");
    EXPECT_EQ(store->importURL("Lone", Group::user(), true), userFolder() + "/Lone");
    EXPECT_EQ(store->importURL("Pad", Group::factory("Synth"), true), userFolder() + "/Pad (3)");
    EXPECT_EQ(store->importURL("Pad", Group::custom("New"), true), customFolder() + "/New/Pad");
    EXPECT_EQ(store->importURL("../Pad", Group::user(), true), std::nullopt);
    EXPECT_EQ(store->importURL("Pad", Group::custom(".."), true), std::nullopt);
}

// The copy is named after the preset plus ".vemo". A second export goes to the same path and holds
// the newer contents; once the source is removed, the export fails.
TEST_F(PresetDocument, ExportingTwiceReplacesTheEarlierCopy) {
    writeDocument(userFolder() + "/Bass Drone", document("1"));
    store->presetFiles(Group::user(), userFolder());
    const QString first = store->exportPreset(Path::grouped(Group::user(), "Bass Drone"));
    EXPECT_EQ(QFileInfo(first).fileName(), "Bass Drone.vemo");
    writeDocument(userFolder() + "/Bass Drone", document("2"));
    const QString second = store->exportPreset(Path::grouped(Group::user(), "Bass Drone"));
    EXPECT_EQ(first, second);
    EXPECT_EQ(readDocument(second)["parameters"].toMap()["VAFilter.Cutoff"], "2");
    QFile::remove(second);

    QFile::remove(userFolder() + "/Bass Drone");
    try {
        store->exportPreset(Path::grouped(Group::user(), "Bass Drone"));
        ADD_FAILURE() << "exported a missing file";
    } catch (const VemoError& error) {
        EXPECT_EQ(error.title(), "Preset Export Failed");
    }
}

// A document over maximumPresetFileSize is refused. The existing "Notes" keeps its old content and
// "More Notes" is never created. Fifteen modules fit, and the file loads back with all fifteen.
TEST_F(PresetDocument, ADocumentTooLargeToLoadBackIsNeverSaved) {
    writeDocument(userFolder() + "/Notes", document("1"));
    store->presetFiles(Group::user(), userFolder());
    // Modules each holding the largest extra state one may keep: twenty of them make a document
    // larger than the store reads back.
    const QString text(ModuleInfo::maximumExtraBytes - 64, QChar('x'));
    const auto lanesOf = [&](int modules) {
        QVariantList list;
        for (int i = 0; i < modules; ++i)
            list.append(QVariantMap{{"identifier", QString("NotePad%1").arg(i)},
                                    {"extra", QVariantMap{{"text", text}}}});
        return QVariantList{QVariantMap{{"type", "Instrument"}, {"modules", list}}};
    };

    unit->lanes = lanesOf(20);
    EXPECT_EQ(errorOf([&] { store->savePreset("Notes"); }), saveFailed("Notes"));
    EXPECT_EQ(readDocument(userFolder() + "/Notes")["parameters"].toMap()["VAFilter.Cutoff"], "1");
    EXPECT_EQ(errorOf([&] { store->savePreset("More Notes"); }), saveFailed("More Notes"));
    EXPECT_FALSE(QFileInfo::exists(userFolder() + "/More Notes"));

    // What is saved loads back.
    unit->lanes = lanesOf(15);
    store->savePreset("Notes");
    EXPECT_LE(QFileInfo(userFolder() + "/Notes").size(), PresetManager::maximumPresetFileSize);
    EXPECT_NO_THROW(store->loadPreset(Path::grouped(Group::user(), "Notes")));
    ASSERT_FALSE(unit->loadedStates.empty());
    EXPECT_EQ(unit->loadedStates.back()["lanes"].toList()[0].toMap()["modules"].toList().size(),
              15);
}

// The copy goes into a subfolder of the temp folder, so a folder another user made at the plain
// name "Bass Drone.vemo" neither blocks nor is touched by the export.
TEST_F(PresetDocument, ExportCopiesGoToAPrivateFolderThatNoOtherUserCanTake) {
    writeDocument(userFolder() + "/Bass Drone", document("1"));
    store->presetFiles(Group::user(), userFolder());
    // Another user took the predictable name first, with something we cannot replace.
    const QString shared = QDir::tempPath();
    // A non-empty folder at the copy's name, so the path cannot be taken by simply writing over
    // it.
    ASSERT_TRUE(QDir().mkpath(shared + "/Bass Drone.vemo/theirs"));

    const QString copy = store->exportPreset(Path::grouped(Group::user(), "Bass Drone"));
    EXPECT_EQ(QFileInfo(copy).fileName(), "Bass Drone.vemo");
    EXPECT_EQ(readDocument(copy)["parameters"].toMap()["VAFilter.Cutoff"], "1");
    const QFileInfo folder(QFileInfo(copy).absolutePath());
    EXPECT_EQ(folder.absolutePath(), QFileInfo(shared).absoluteFilePath()) << "inside it";
    // Any permission bit outside the owner's read, write and execute fails the comparison.
    EXPECT_EQ(folder.permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                       QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::Permissions())
        << "only its owner may enter";
    EXPECT_TRUE(QFileInfo::exists(shared + "/Bass Drone.vemo/theirs"));

    // Every export of the process shares the folder.
    const QStringList group = store->presetURLsForExport(Group::user());
    ASSERT_EQ(group.size(), 1);
    EXPECT_EQ(group[0], copy);
}

// EXPECT_EXIT runs the export in a child process that ends through std::exit. The child exits 0
// only if the copy existed, and the temp folder's listing afterwards must match the one taken
// before.
TEST_F(PresetDocument, ThePrivateExportFolderGoesWithTheProcess) {
    writeDocument(userFolder() + "/Bass Drone", document("1"));
    store->presetFiles(Group::user(), userFolder());
    const QStringList before =
        QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // The process that exports ends as a quitting application does.
    EXPECT_EXIT(
        {
            const QString copy = store->exportPreset(Path::grouped(Group::user(), "Bass Drone"));
            std::exit(QFileInfo::exists(copy) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

// Each instance runs on one form of full disk. The container is made first so that FullDisk can be
// set up on it, and the test is skipped when that form is unavailable. TearDown drops the store
// before the disk.
class PresetSaveOnAFullDisk : public PresetStoreFixture,
                              public ::testing::WithParamInterface<FullDiskForm> {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(container()));
        disk = std::make_unique<FullDisk>(GetParam(), container().toStdString());
        if (!disk->skipReason().empty()) GTEST_SKIP() << disk->skipReason();
        writeFactoryContent();
        makeStore();
    }
    void TearDown() override {
        store.reset();
        disk.reset();
    }

    std::unique_ptr<FullDisk> disk;
};

// With the disk full, both replacing "Keep" and creating "New" must fail with the save message.
// "Keep" keeps its exact bytes, nothing else is left in the folder, and the listing and selection
// stay on "Keep".
TEST_P(PresetSaveOnAFullDisk, TheOldPresetStaysAndTheFailureIsReported) {
    unit->parameter("VAFilter.Cutoff")->setValue(1.0f);
    store->savePreset("Keep");
    const QByteArray before = contentOf(userFolder() + "/Keep");
    ASSERT_FALSE(before.isEmpty());
    unit->parameter("VAFilter.Cutoff")->setValue(2.0f);

    disk->fill();
    for (const QString name : {"Keep", "New"})
        EXPECT_EQ(errorOf([&] { store->savePreset(name); }), saveFailed(name));
    disk->release();

    EXPECT_EQ(contentOf(userFolder() + "/Keep"), before);
    EXPECT_EQ(QDir(userFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"Keep"})
        << "nothing left behind";
    EXPECT_EQ(store->presetNames(Group::user())->keys(), std::vector<QString>{"Keep"});
    EXPECT_EQ(store->selectedPresetPath(), Path::grouped(Group::user(), "Keep"));
}

// One instance per form fullDiskForms gives, each named by fullDiskFormName.
INSTANTIATE_TEST_SUITE_P(Forms, PresetSaveOnAFullDisk, ::testing::ValuesIn(fullDiskForms()),
                         [](const auto& info) { return fullDiskFormName(info.param); });

} // namespace
} // namespace vemo::test
