/*
 * Tests the store's host-facing surface: the numbered factory preset list, choosing a preset from
 * a host's number and name, listing, saving and deleting user presets, and saving and restoring
 * the full state together with the window's state. The fixture writes starter and factory
 * documents, builds the store, and records every error the publisher emits, so each test can count
 * alerts and read the last one's title. Window state passes through the store's document UI state
 * object, which parks a restored dictionary until the window binds a restore step. A final test
 * drives the same calls from a second thread while the main thread pumps events.
 */
#include "tests/presets/PresetTestSupport.h"

#include "tests/model/QtPrinters.h"

#include <QSignalSpy>

#include <atomic>
#include <thread>

namespace vemo {

// Lets test failure messages show a preset as its number followed by its name instead of raw
// bytes.
inline void PrintTo(const AUAudioUnitPreset& preset, std::ostream* os) {
    *os << preset.number << " " << preset.name.toStdString();
}

namespace test {
namespace {

using Group = PresetManager::Group;
using Path = PresetManager::Path;

// Each document's argument becomes the filter cutoff once loaded, so cutoff() shows which file was
// loaded: 100 for any starter, 101 to 104 for the factory presets.
class PresetHostInterface : public PresetStoreFixture {
protected:
    /// Three starters, Synth (A, B) and Leads (C).
    void SetUp() override {
        // Starter files carry the "_Instrument" suffix on disk, and the host list drops it, so
        // "Default_Instrument" is listed as "Default".
        for (const char* name : {"Default_Instrument", "Init_Instrument", "Warm_Instrument"})
            writeDocument(factory() + "/" + name, document("100"));
        writeDocument(factory() + "/Leads/C", document("103"));
        writeDocument(factory() + "/Synth/A", document("101"));
        writeDocument(factory() + "/Synth/B", document("102"));
        // A preset name that itself holds " - " and matches a starter name checks that the host's
        // "Keys - Soft - Warm" is split only at its first separator and is not taken for the
        // starter "Warm".
        writeDocument(factory() + "/Keys/Soft - Warm", document("104"));
        makeStore();
        // The spy is made after makeStore, so it watches the publisher of the store the test uses.
        errors = std::make_unique<QSignalSpy>(&store->publisher(), &PresetPublisher::errorSubject);
    }

    QString lastErrorTitle() const {
        // Gives an empty string when no error has been published, so a comparison fails cleanly
        // instead of dereferencing nothing.
        return store->publisher().error() ? store->publisher().error()->title() : QString();
    }
    float cutoff() const { return unit->parameter("VAFilter.Cutoff")->value(); }

    std::unique_ptr<QSignalSpy> errors;
};

// Numbers run from 1 without gaps, starters first, then each factory preset as "Group - Name"; the
// group order is the store's own and not the order the files were written.
TEST_F(PresetHostInterface, FactoryPresetsNumberStartersThenFactoryGroups) {
    const QList<AUAudioUnitPreset> expected{
        {1, "Default"},
        {2, "Init"},
        {3, "Warm"},
        {4, "Synth - A"},
        {5, "Synth - B"},
        {6, "Leads - C"},
        {7, "Keys - Soft - Warm"},
    };
    EXPECT_EQ(store->factoryPresets(), expected);
}

TEST_F(PresetHostInterface, TheHostsChoiceIsParsedIntoAPath) {
    struct Case {
        AUAudioUnitPreset preset;
        Path loaded;
        float cutoff;
    };
    // A user file named like a factory preset shows that a negative number, not the name, marks
    // the choice as a user preset.
    writeDocument(userFolder() + "/Synth - B", document("200"));
    store->presetFiles(Group::user(), userFolder());
    // The second case gives number 2 (Init in the list) with the name "Warm" and still loads Warm
    // at cutoff 100, so the name decides and the number only tells factory from user.
    const Case cases[] = {
        {{5, "Synth - B"}, Path::grouped(Group::factory("Synth"), "B"), 102.0f},
        {{2, "Warm"}, Path::starterPreset("Warm"), 100.0f},
        {{7, "Keys - Soft - Warm"}, Path::grouped(Group::factory("Keys"), "Soft - Warm"), 104.0f},
        // Only the name counts for a user preset.
        {{-42, "Synth - B"}, Path::grouped(Group::user(), "Synth - B"), 200.0f},
    };
    for (const Case& c : cases) {
        store->setCurrentPreset(c.preset);
        EXPECT_EQ(store->selectedPresetPath(), c.loaded) << c.preset.name.toStdString();
        EXPECT_FLOAT_EQ(cutoff(), c.cutoff) << c.preset.name.toStdString();
    }
    EXPECT_EQ(errors->count(), 0);
    // After a user preset loads, the host sees number 0 and the name prefixed with "User - ".
    EXPECT_EQ(store->currentPreset(), (AUAudioUnitPreset{0, "User - Synth - B"}));
}

// A starter and a factory preset both reachable as "Synth - A"; the starter is loaded, as its
// cutoff of 150 shows. makeStore runs again so the new file is scanned.
TEST_F(PresetHostInterface, AStarterNameWinsOverAFactoryName) {
    writeDocument(factory() + "/Synth - A_Instrument", document("150"));
    makeStore();
    store->setCurrentPreset(AUAudioUnitPreset{2, "Synth - A"});
    EXPECT_EQ(store->selectedPresetPath(), Path::starterPreset("Synth - A"));
    EXPECT_FLOAT_EQ(cutoff(), 150.0f);
}

// Number 0 is refused even with a known factory name, a name without " - " names no group, and a
// known group with an unknown preset is refused too; each case publishes exactly one error.
TEST_F(PresetHostInterface, NumberZeroAndUnknownNamesPublishPresetNotFound) {
    store->setCurrentPreset(AUAudioUnitPreset{5, "Synth - B"});
    unit->events.clear();
    for (const AUAudioUnitPreset& preset :
         {AUAudioUnitPreset{0, "Synth - B"}, AUAudioUnitPreset{3, "No Group"},
          AUAudioUnitPreset{9, "Synth - Z"}}) {
        errors->clear();
        store->setCurrentPreset(preset);
        ASSERT_EQ(errors->count(), 1) << preset.name.toStdString();
        EXPECT_EQ(lastErrorTitle(), "Preset Not Found");
    }
    // Events are cleared before the refused choices, so an empty list shows that none reached the
    // unit and the earlier preset, cutoff 102, stays loaded.
    EXPECT_TRUE(unit->events.empty()) << "the sound does not change";
    EXPECT_FLOAT_EQ(cutoff(), 102.0f);
    store->setCurrentPreset(std::nullopt);
}

// Names keep everything after a dot, hidden files are not listed, and user presets are numbered
// -1, -2 in listing order.
TEST_F(PresetHostInterface, UserPresetsKeepTheirWholeFileNames) {
    writeDocument(userFolder() + "/Lead v1", document("1"));
    writeDocument(userFolder() + "/Lead v1.2", document("12"));
    writeDocument(userFolder() + "/.hidden");
    EXPECT_EQ(store->userPresets(), (QList<AUAudioUnitPreset>{{-1, "Lead v1"}, {-2, "Lead v1.2"}}));

    store->presetFiles(Group::user(), userFolder());
    // Deletion finds the file by name; deleting a name that is not there throws rather than
    // publishing.
    store->deleteUserPreset(AUAudioUnitPreset{-2, "Lead v1.2"});
    EXPECT_TRUE(QFileInfo::exists(userFolder() + "/Lead v1"));
    EXPECT_FALSE(QFileInfo::exists(userFolder() + "/Lead v1.2"));
    EXPECT_THROW(store->deleteUserPreset(AUAudioUnitPreset{-1, "Gone"}), VemoError);
}

// Removing the folder after a first successful read turns the next read into an empty list plus
// one published alert, not a throw.
TEST_F(PresetHostInterface, AnUnreadableUserFolderGivesAnEmptyListAndAnAlert) {
    EXPECT_EQ(store->userPresets(), QList<AUAudioUnitPreset>{});
    EXPECT_EQ(errors->count(), 0);
    ASSERT_TRUE(QDir(userFolder()).removeRecursively());
    EXPECT_EQ(store->userPresets(), QList<AUAudioUnitPreset>{});
    EXPECT_EQ(errors->count(), 1);
    EXPECT_EQ(lastErrorTitle(), "Preset Storage Access Failed");
}

// Saving switches the selected group to User, writes the file under the given name and reports it
// to the host as number 0, "User - Host Save".
TEST_F(PresetHostInterface, SavingAUserPresetSelectsUserAndSavesThere) {
    store->setCurrentPreset(AUAudioUnitPreset{4, "Synth - A"});
    store->saveUserPreset(AUAudioUnitPreset{-7, "Host Save"});
    EXPECT_EQ(store->selectedGroup(), Group::user());
    EXPECT_TRUE(QFileInfo::exists(userFolder() + "/Host Save"));
    EXPECT_EQ(store->currentPreset(), (AUAudioUnitPreset{0, "User - Host Save"}));
    try {
        // A name that climbs out of the User folder is refused with a VemoError, and no file
        // appears next to that folder.
        store->saveUserPreset(AUAudioUnitPreset{-1, "../Escape"});
        ADD_FAILURE() << "saved outside the User folder";
    } catch (const VemoError& error) {
        EXPECT_EQ(error.title(), "Preset Save Failed");
    }
    EXPECT_FALSE(QFileInfo::exists(container() + "/Escape"));
}

// The full state carries the loaded preset's name, the window's saved dictionary, the format
// version 13, the parameters and lanes, and the component codes stored as unsigned integers.
TEST_F(PresetHostInterface, AFullStateCarriesTheDocumentNameWindowStateAndCodes) {
    store->loadPreset(Path::grouped(Group::factory("Synth"), "B"));
    store->currentDocumentUIState()->save = [] {
        return QVariantMap{{"presetBrowser", true}, {"musicalKeyboard", false}};
    };
    const auto state = store->fullState();
    ASSERT_TRUE(state);
    EXPECT_EQ((*state)["presetName"], "B");
    EXPECT_EQ((*state)["documentState"].toMap(),
              (QVariantMap{{"presetBrowser", true}, {"musicalKeyboard", false}}));
    EXPECT_EQ((*state)["version"].toInt(), 13);
    EXPECT_TRUE(state->contains("parameters"));
    EXPECT_TRUE(state->contains("lanes"));
    for (const auto& [key, code] :
         {std::pair{"type", fourCharCode("aumu")}, std::pair{"subtype", fourCharCode("abcd")},
          std::pair{"manufacturer", fourCharCode("TVRN")}}) {
        EXPECT_EQ((*state)[key].typeId(), QMetaType::UInt) << key;
        EXPECT_EQ((*state)[key].toUInt(), code) << key;
    }

    // Without a unit there is nothing to save, so fullState gives no value.
    unit.reset();
    EXPECT_EQ(store->fullState(), std::nullopt);
}

// A restored state is selected as a restored-state path named by its "presetName", is applied with
// the unit's workaround call last, and publishes nothing.
TEST_F(PresetHostInterface, RestoringAFullStateSelectsARestoredState) {
    store->loadPreset(Path::starterPreset("Init"));
    QVariantMap state = document("77");
    state["presetName"] = "Pad 1";
    unit->events.clear();
    store->setFullState(state);
    EXPECT_EQ(store->selectedPresetPath(), Path::restoredState("Pad 1"));
    EXPECT_FLOAT_EQ(cutoff(), 77.0f);
    EXPECT_EQ(unit->events.back(), "triggerWorkaround");
    EXPECT_EQ(errors->count(), 0);

    state.remove("presetName");
    store->setFullState(state);
    // A missing name and a name that is not text both fall back to "Custom".
    EXPECT_EQ(store->selectedPresetPath(), Path::restoredState("Custom"));
    state["presetName"] = 5;
    store->setFullState(state);
    EXPECT_EQ(store->selectedPresetPath(), Path::restoredState("Custom"));
}

// Each refused state publishes one error and leaves the selection, the unit and the parked window
// state exactly as they were.
TEST_F(PresetHostInterface, ARefusedFullStateChangesNothing) {
    store->loadPreset(Path::starterPreset("Init"));
    store->currentDocumentUIState()->initialState = {{"musicalKeyboard", true}};
    unit->events.clear();
    struct Case {
        const char* name;
        std::optional<QVariantMap> state;
        QString message;
    };
    const QString unexpected =
        "The audio unit state couldn't be loaded, as it's in unexpected format.";
    // Version 14 gets its own message; a version stored as text, missing parameters, or a document
    // that migration refuses all get the unexpected-format message.
    const Case cases[] = {
        {"version 14",
         QVariantMap{{"version", 14},
                     {"parameters", QVariantMap{}},
                     {"presetName", "New"},
                     {"documentState", QVariantMap{{"musicalKeyboard", false}}}},
         "Couldn't load the audio unit state, as it was created using a newer version of "
         "Vemo.\n\nDownload the latest version from the App Store."},
        {"no state", std::nullopt, unexpected},
        {"empty", QVariantMap{}, unexpected},
        {"version as text", QVariantMap{{"version", "13"}, {"parameters", QVariantMap{}}},
         unexpected},
        {"no parameters", QVariantMap{{"version", 13}}, unexpected},
        {"migration refuses", QVariantMap{{"version", 1}, {"parameters", QVariantMap{}}},
         unexpected},
    };
    for (const Case& c : cases) {
        errors->clear();
        store->setFullState(c.state);
        ASSERT_EQ(errors->count(), 1) << c.name;
        EXPECT_EQ(store->publisher().error()->message(), c.message) << c.name;
        EXPECT_EQ(store->selectedPresetPath(), Path::starterPreset("Init")) << c.name;
    }
    EXPECT_TRUE(unit->events.empty());
    EXPECT_EQ(store->currentDocumentUIState()->initialState,
              (QVariantMap{{"musicalKeyboard", true}}));
    // restoreFullState throws where setFullState publishes the same failure as an alert.
    EXPECT_THROW(store->restoreFullState(QVariantMap{{"version", 14}}), VemoError);
}

// Before the window exists the store saves what the window would: its defaults, with the state
// restored laid over them, so a state reads back as it was saved with a window or without.
TEST_F(PresetHostInterface, BeforeTheWindowExistsAFullStateKeepsTheWindowStateItRestored) {
    // With no window bound, the saved window state is the defaults with any restored dictionary
    // laid over them.
    EXPECT_EQ((*store->fullState())["documentState"].toMap(),
              (QVariantMap{{"presetBrowser", false}, {"musicalKeyboard", false}}))
        << "a plug-in's window starts with the browser and the keyboard hidden";
    QVariantMap state = document();
    state["documentState"] = QVariantMap{{"presetBrowser", true}, {"musicalKeyboard", false}};
    store->setFullState(state);
    EXPECT_EQ((*store->fullState())["documentState"].toMap(),
              (QVariantMap{{"presetBrowser", true}, {"musicalKeyboard", false}}));
    // Restoring only the keyboard key brings presetBrowser back to its default false rather than
    // keeping the previous true, since each restore is laid over the defaults and not over the
    // last state.
    state["documentState"] = QVariantMap{{"musicalKeyboard", true}};
    store->setFullState(state);
    EXPECT_EQ((*store->fullState())["documentState"].toMap(),
              (QVariantMap{{"presetBrowser", false}, {"musicalKeyboard", true}}));
}

// Until a window binds, each restore replaces the parked dictionary and a value that is not a
// dictionary is ignored, so the last valid one, {"presetBrowser", true}, is kept.
TEST_F(PresetHostInterface, AWindowStateWaitsForTheWindowThenGoesStraightToIt) {
    auto uiState = store->currentDocumentUIState();
    QVariantMap state = document();
    state["documentState"] = QVariantMap{{"musicalKeyboard", true}};
    store->setFullState(state);
    state["documentState"] = QVariantMap{{"presetBrowser", true}};
    store->setFullState(state);
    state["documentState"] = "not a dictionary";
    store->setFullState(state);
    EXPECT_EQ(uiState->initialState, (QVariantMap{{"presetBrowser", true}})) << "the last one";

    // The window binds: its restore step applies the parked state once, then empties it.
    std::vector<QVariantMap> applied;
    uiState->restore = [&](const QVariantMap& dictionary) { applied.push_back(dictionary); };
    // Binding schedules the restore step for a later event-loop turn, so nothing is applied until
    // processEvents runs.
    uiState->restoreInitialState(uiState->restore);
    EXPECT_TRUE(applied.empty()) << "the step runs later";
    processEvents();
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0], (QVariantMap{{"presetBrowser", true}}));
    EXPECT_TRUE(uiState->initialState.isEmpty());

    // Bound: a new state goes to the window in a task of its own.
    state["documentState"] = QVariantMap{{"musicalKeyboard", false}};
    // Once bound, a restore is posted straight to the window and never parked.
    store->setFullState(state);
    processEvents();
    ASSERT_EQ(applied.size(), 2u);
    EXPECT_EQ(applied[1], (QVariantMap{{"musicalKeyboard", false}}));
    EXPECT_TRUE(uiState->initialState.isEmpty());
}

// Until the scheduled restore step runs, fullState lays the pending dictionary over what the
// window reports, so a save in that gap still returns the restored values.
TEST_F(PresetHostInterface, ASaveBeforeTheRestoreStepRanKeepsTheRestoredWindowState) {
    // A quit right after a start saves before the window's restore step had its turn.
    auto uiState = store->currentDocumentUIState();
    QVariantMap window{{"presetBrowser", false}, {"musicalKeyboard", true}};
    uiState->save = [&] { return window; };
    uiState->restore = [&](const QVariantMap& dictionary) {
        for (auto it = dictionary.begin(); it != dictionary.end(); ++it)
            window.insert(it.key(), *it);
    };
    QVariantMap state = document();
    state["documentState"] = QVariantMap{{"presetBrowser", true}};
    store->setFullState(state);
    const QVariantMap expected{{"presetBrowser", true}, {"musicalKeyboard", true}};
    EXPECT_EQ((*store->fullState())["documentState"].toMap(), expected) << "step not yet run";
    processEvents();
    EXPECT_EQ(window, expected);
    // After the step has run, the window's own save result is returned unchanged.
    window["musicalKeyboard"] = false;
    EXPECT_EQ((*store->fullState())["documentState"].toMap(),
              (QVariantMap{{"presetBrowser", true}, {"musicalKeyboard", false}}))
        << "once run, the window's own state counts again";

    // The same for a state parked before the window bound.
    uiState->restore = {};
    state["documentState"] = QVariantMap{{"musicalKeyboard", true}};
    store->setFullState(state);
    uiState->restore = [&](const QVariantMap& dictionary) { window.insert(dictionary); };
    uiState->restoreInitialState(uiState->restore);
    EXPECT_EQ((*store->fullState())["documentState"].toMap(),
              (QVariantMap{{"presetBrowser", true}, {"musicalKeyboard", true}}));
    processEvents();
    EXPECT_EQ(window, (QVariantMap{{"presetBrowser", true}, {"musicalKeyboard", true}}));
}

// The host thread waits on each call's result, so the main thread keeps processing events until
// the thread reports done.
TEST_F(PresetHostInterface, HostCallsFromAnotherThreadRunOnTheMainThread) {
    QVariantMap state = document("55");
    state["presetName"] = "From Host";
    std::atomic<bool> done = false;
    std::optional<QVariantMap> readBack;
    QList<AUAudioUnitPreset> factoryList;
    std::thread host([&] {
        store->setFullState(state);
        readBack = store->fullState();
        factoryList = store->factoryPresets();
        store->setCurrentPreset(AUAudioUnitPreset{0, "From Host"});
        done = true;
    });
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    host.join();
    // The unit records the thread it loaded on, which shows the restore ran on the application's
    // main thread.
    EXPECT_EQ(unit->loadThread, QCoreApplication::instance()->thread());
    ASSERT_TRUE(readBack);
    EXPECT_EQ((*readBack)["presetName"], "From Host");
    EXPECT_EQ(factoryList.size(), 7);
    // Number 0 is refused even though a restored state with that name is loaded, so the last call
    // publishes "Preset Not Found".
    EXPECT_EQ(lastErrorTitle(), "Preset Not Found");
}

} // namespace
} // namespace test
} // namespace vemo
