/*
 * Tests stepping through presets with next, previous and random. The fixture lays out starters, a
 * User group, two custom groups and three factory groups, one custom and one factory group empty,
 * and leaves makeStore to each test so files can be changed first. Next and previous follow one
 * order across groups, skipping empty groups, and previous also skips custom groups; random draws
 * inside the selected group through a replaceable source.
 */
#include "tests/presets/PresetTestSupport.h"

#include "tests/model/QtPrinters.h"

namespace vemo::test {
namespace {

using Group = PresetManager::Group;
using Path = PresetManager::Path;

/// The stepping order: starters Default, Init; User U1, U2; custom Alpha (empty), Beta (B1);
/// factory Synth (A, B), Leads (empty), Keys (K).
class PresetNavigation : public PresetStoreFixture {
protected:
    // Empty Leads and Alpha folders make groups with no presets, which stepping must pass over.
    void SetUp() override {
        writeDocument(factory() + "/Default_Instrument");
        writeDocument(factory() + "/Init_Instrument");
        writeDocument(factory() + "/Synth/A");
        writeDocument(factory() + "/Synth/B");
        QDir().mkpath(factory() + "/Leads");
        writeDocument(factory() + "/Keys/K");
        writeDocument(userFolder() + "/U1");
        writeDocument(userFolder() + "/U2");
        QDir().mkpath(customFolder() + "/Alpha");
        writeDocument(customFolder() + "/Beta/B1");
    }

    static Path user(const char* name) { return Path::grouped(Group::user(), name); }
    static Path synth(const char* name) { return Path::grouped(Group::factory("Synth"), name); }
    static Path keys(const char* name) { return Path::grouped(Group::factory("Keys"), name); }
    static Path beta(const char* name) { return Path::grouped(Group::custom("Beta"), name); }
    static Path starter(const char* name) { return Path::starterPreset(name); }
};

// The store starts on a restored state, so the first next lands on Default; at the last preset, K,
// next keeps the selection, and each step selects the preset's group.
TEST_F(PresetNavigation, NextWalksEveryListedPresetOnceAndStopsAtTheLast) {
    makeStore();
    EXPECT_EQ(store->lastPresetPath(), keys("K"));
    const Path expected[] = {starter("Default"), starter("Init"), user("U1"),
                             user("U2"),         beta("B1"),      synth("A"),
                             synth("B"),         keys("K"),       keys("K")};
    for (const Path& path : expected) {
        store->loadNextPreset();
        EXPECT_EQ(store->selectedPresetPath(), path) << path.displayName().toStdString();
        if (path.isGrouped()) {
            EXPECT_EQ(store->selectedGroup(), *path.group()) << path.displayName().toStdString();
        }
    }
}

// Going back from Synth's first preset lands on U2, so the custom group Beta is passed over; from
// B1 itself previous also goes to U2.
TEST_F(PresetNavigation, PreviousWalksBackPassingOverTheCustomGroups) {
    makeStore();
    store->loadPreset(keys("K"));
    const Path expected[] = {synth("B"),      synth("A"),         user("U2"),        user("U1"),
                             starter("Init"), starter("Default"), starter("Default")};
    for (const Path& path : expected) {
        store->loadPreviousPreset();
        EXPECT_EQ(store->selectedPresetPath(), path) << path.displayName().toStdString();
    }
    store->loadPreset(beta("B1"));
    store->loadPreviousPreset();
    EXPECT_EQ(store->selectedPresetPath(), user("U2")) << "from the first custom group";
}

// Previous from the initial restored state changes nothing and loads no state, while next goes to
// Default.
TEST_F(PresetNavigation, ARestoredStateStepsForwardOnlyToDefault) {
    makeStore();
    store->loadPreviousPreset();
    EXPECT_EQ(store->selectedPresetPath(), Path::restoredState("Custom"));
    EXPECT_TRUE(unit->loadedStates.empty());
    store->loadNextPreset();
    EXPECT_EQ(store->selectedPresetPath(), starter("Default"));
}

// With User empty, next from Init reaches B1 and previous from both A and B1 reaches Init; once
// Beta is gone and the custom groups are rescanned, next from Init goes straight to Synth.
TEST_F(PresetNavigation, AnEmptyUserGroupIsPassedOver) {
    QFile::remove(userFolder() + "/U1");
    QFile::remove(userFolder() + "/U2");
    makeStore();
    store->loadPreset(starter("Init"));
    store->loadNextPreset();
    EXPECT_EQ(store->selectedPresetPath(), beta("B1"));

    store->loadPreset(synth("A"));
    store->loadPreviousPreset();
    EXPECT_EQ(store->selectedPresetPath(), starter("Init")) << "User is empty";

    store->loadPreset(beta("B1"));
    store->loadPreviousPreset();
    EXPECT_EQ(store->selectedPresetPath(), starter("Init"));

    ASSERT_TRUE(QDir(customFolder() + "/Beta").removeRecursively());
    store->reloadCustomGroups();
    store->loadPreset(starter("Init"));
    store->loadNextPreset();
    EXPECT_EQ(store->selectedPresetPath(), synth("A")) << "no custom group holds presets";
}

// Stepping follows the loaded preset's group, not the selected one, and selects that group again.
TEST_F(PresetNavigation, SteppingFirstSelectsThePresetsOwnGroupAgain) {
    makeStore();
    store->loadPreset(synth("A"));
    store->setSelectedGroup(Group::factory("Keys"));
    store->loadNextPreset();
    EXPECT_EQ(store->selectedPresetPath(), synth("B"));
    EXPECT_EQ(store->selectedGroup(), Group::factory("Synth"));
}

// When the loaded preset's file is gone, next moves on to the first preset of the following group.
TEST_F(PresetNavigation, APresetNoLongerListedStepsToTheNeighbouringGroup) {
    makeStore();
    store->loadPreset(user("U2"));
    ASSERT_TRUE(QFile::remove(userFolder() + "/U2"));
    store->loadNextPreset();
    EXPECT_EQ(store->selectedPresetPath(), beta("B1"));
}

// When the next preset's file cannot be read, the error is thrown after the selected group has
// already moved to Keys, while the loaded path stays B.
TEST_F(PresetNavigation, AFailedLoadKeepsTheGroupsPassedAndThePath) {
    writeFile(factory() + "/Keys/K", "broken");
    makeStore();
    store->loadPreset(synth("B"));
    EXPECT_THROW(store->loadNextPreset(), VemoError);
    EXPECT_EQ(store->selectedGroup(), Group::factory("Keys"));
    EXPECT_EQ(store->selectedPresetPath(), synth("B"));
}

// With no factory presets there is no last path, and next at B1, the last listed preset, neither
// changes the selection nor loads anything.
TEST_F(PresetNavigation, WithoutFactoryPresetsNextAtTheLastPresetDoesNothing) {
    ASSERT_TRUE(QDir(factory() + "/Synth").removeRecursively());
    ASSERT_TRUE(QDir(factory() + "/Keys").removeRecursively());
    makeStore();
    EXPECT_EQ(store->lastPresetPath(), std::nullopt);
    store->loadPreset(beta("B1"));
    const auto loads = unit->loadedStates.size();
    store->loadNextPreset();
    EXPECT_EQ(store->selectedPresetPath(), beta("B1"));
    EXPECT_EQ(store->selectedGroup(), Group::custom("Beta"));
    EXPECT_EQ(unit->loadedStates.size(), loads);
}

// The source is called with the number of presets other than the loaded one and returns an index
// among them: with 2 in Synth it is asked for 1, and returning 0 picks the other.
TEST_F(PresetNavigation, RandomNeverRepeatsTheLoadedPresetOfTheGroup) {
    makeStore();
    std::vector<qsizetype> counts;
    store->setRandomSource([&](qsizetype count) {
        counts.push_back(count);
        return count - 1;
    });
    store->loadPreset(synth("B"));
    store->loadRandomPreset();
    EXPECT_EQ(store->selectedPresetPath(), synth("A"));
    store->loadRandomPreset();
    EXPECT_EQ(store->selectedPresetPath(), synth("B"));
    EXPECT_EQ(counts, (std::vector<qsizetype>{1, 1})) << "drawn among the others";

    // The loaded preset belongs to another group: any preset of the selected group can come.
    store->setSelectedGroup(Group::user());
    store->presetFiles(Group::user(), userFolder());
    store->setRandomSource([](qsizetype) { return 1; });
    store->loadRandomPreset();
    EXPECT_EQ(store->selectedPresetPath(), user("U2"));

    // One preset: nothing happens.
    store->loadPreset(keys("K"));
    store->loadRandomPreset();
    EXPECT_EQ(store->selectedPresetPath(), keys("K"));
}

TEST_F(PresetNavigation, RandomPicksStayInRangeWhateverTheSource) {
    makeStore();
    store->loadPreset(synth("A"));
    // Negative, too large or in-range picks all yield a Synth preset other than A, so the store
    // keeps any returned value within range.
    for (const qsizetype pick : {-5, 0, 1, 2, 99}) {
        store->setRandomSource([pick](qsizetype) { return pick; });
        store->loadRandomPreset();
        EXPECT_EQ(store->selectedGroup(), Group::factory("Synth"));
        EXPECT_NE(store->selectedPresetPath(), synth("A")) << pick;
        store->loadPreset(synth("A"));
    }
    // Passing nullptr restores the system source; with one other preset in Synth the result can
    // only be B.
    store->setRandomSource(nullptr);
    store->loadRandomPreset();
    EXPECT_EQ(store->selectedPresetPath(), synth("B")) << "the system source";
}

} // namespace
} // namespace vemo::test
