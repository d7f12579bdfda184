/*
 * Checks how the preset store is built and how it lists presets: which folders it creates, the
 * order of factory groups, which starter presets it picks for each unit kind, how names sort and
 * validate, how a remembered group is restored, how raw group values decode, and how storage
 * failures are reported. The later tests cover folder monitors, which pick up changes made by
 * other processes, and the publisher, which keeps the last error. Unlike the operations fixture,
 * each test writes its own layout before calling makeStore.
 */
#include "tests/presets/PresetTestSupport.h"

#include "VemoLibrary/presets/PresetNames.h"
#include "tests/model/QtPrinters.h"

#include <QSignalSpy>

namespace vemo::test {
namespace {

using Group = PresetManager::Group;
using Path = PresetManager::Path;

// presetNames returns null for a group it does not know, and this helper treats that case as an
// empty list.
QStringList namesOf(const PresetManager::PresetList* list) {
    QStringList names;
    if (list)
        for (const auto& [name, file] : *list) names.append(name);
    return names;
}

QStringList groupNames(const std::vector<PresetGroup>& groups) {
    QStringList names;
    for (const PresetGroup& group : groups) names.append(group.name());
    return names;
}

class PresetStore : public PresetStoreFixture {};

TEST_F(PresetStore, AFirstLaunchMakesTheFoldersAndSelectsUser) {
    writeFactoryContent();
    makeStore();
    EXPECT_TRUE(QFileInfo(userFolder()).isDir());
    EXPECT_TRUE(QFileInfo(customFolder()).isDir());
    EXPECT_EQ(store->selectedGroup(), Group::user());
    // With no preset chosen yet, the selection is a restored state named "Custom".
    EXPECT_EQ(store->selectedPresetPath(), Path::restoredState("Custom"));
    ASSERT_TRUE(store->selectedGroupMonitor());
    EXPECT_EQ(store->selectedGroupMonitor()->folder(), userFolder());
    EXPECT_EQ(settings.settings().object("PresetManager.selectedGroup"),
              QVariant(QVariantList{"User"}));
    // The unit description holds its type as the four-character code packed into an unsigned int,
    // and the manufacturer uses the same unsigned type.
    EXPECT_EQ(store->description()["type"], QVariant::fromValue<uint>(fourCharCode("aumu")));
    EXPECT_EQ(store->description()["manufacturer"].typeId(), QMetaType::UInt);
}

TEST_F(PresetStore, FactoryGroupsFollowTheFixedOrderAndTestIsNoGroup) {
    for (const char* group : {"Pads", "Bass", "Zeta", "Alpha", "Synth", "Test"})
        writeDocument(factory() + "/" + group + "/P");
    writeDocument(factory() + "/Default_Instrument");
    makeStore();
    // Synth, Bass and Pads lead in that fixed order, and the remaining groups follow
    // alphabetically. The folder "Test" is not a group, so presetNames returns null for it.
    EXPECT_EQ(groupNames(store->factoryGroups()),
              (QStringList{"Synth", "Bass", "Pads", "Alpha", "Zeta"}));
    EXPECT_EQ(store->presetNames(Group::factory("Test")), nullptr);
    // The last preset path is the last preset of the last group: P in Zeta.
    EXPECT_EQ(store->lastPresetPath(), Path::grouped(Group::factory("Zeta"), "P"));
}

TEST_F(PresetStore, StarterPresetsAreChosenByTheUnitsKind) {
    for (const char* name : {"Init_AudioEffect", "Init_Instrument", "My_Init_AudioEffect", "Plain",
                             "Beta_AudioEffect_v2", "Alpha__AudioEffect"})
        writeDocument(factory() + "/" + name);
    // For the audio-effect kind, "Init_Instrument", "Plain" and "My_Init_AudioEffect" are left
    // out. "Beta_AudioEffect_v2" and "Alpha__AudioEffect" are listed as Beta and Alpha.
    makeStore(VemoAudioUnitType::audioEffect);
    EXPECT_EQ(namesOf(&store->starterPresets()), (QStringList{"Alpha", "Beta", "Init"}));
    // find returns a pointer to the file path, or null. The ternary turns a miss into an empty
    // string so that the comparison can still run.
    EXPECT_EQ(store->starterPresets().find("Init") ? *store->starterPresets().find("Init") : "",
              factory() + "/Init_AudioEffect");
    // Only starter files were written, so there is no factory group to take a last preset from.
    EXPECT_EQ(store->lastPresetPath(), std::nullopt) << "no factory group";
}

TEST_F(PresetStore, ListsAreInCodePointOrderWithoutHiddenFiles) {
    for (const char* name : {"apple", "Zebra", ".hidden", "\xC3\xA9t\xC3\xA9", "Echo", "Folder/x"})
        writeDocument(userFolder() + "/" + name);
    writeFactoryContent();
    makeStore();
    // Upper case first; a sub-folder is listed like a preset.
    EXPECT_EQ(namesOf(store->presetNames(Group::user())),
              (QStringList{"Echo", "Folder", "Zebra", "apple", "\u00E9t\u00E9"}));
    EXPECT_EQ(store->url(Path::grouped(Group::user(), "Zebra")), userFolder() + "/Zebra");
    // url answers nullopt for a hidden file, an unknown group and a restored state, since none of
    // these is a listed file.
    EXPECT_EQ(store->url(Path::grouped(Group::user(), ".hidden")), std::nullopt);
    EXPECT_EQ(store->url(Path::grouped(Group::custom("None"), "Zebra")), std::nullopt);
    EXPECT_EQ(store->url(Path::restoredState("Zebra")), std::nullopt);
}

TEST_F(PresetStore, NamesCompareByCodePointAfterNormalisation) {
    using presetnames::nameLess;
    EXPECT_TRUE(nameLess("Zebra", "apple"));
    EXPECT_FALSE(nameLess("apple", "Zebra"));
    // U+FF01 sorts before U+1F600, which UTF-16 code units would reverse.
    EXPECT_TRUE(nameLess("\uFF01", "\U0001F600"));
    // A decomposed é equals the composed one.
    EXPECT_FALSE(nameLess("e\u0301", "\u00E9"));
    EXPECT_FALSE(nameLess("\u00E9", "e\u0301"));
}

TEST_F(PresetStore, NameValidatorKeepsEveryNameInsideItsFolder) {
    struct Case {
        QString name;
        bool valid;
    };
    // The length limit counts UTF-8 bytes: 255 ASCII characters pass, but 128 copies of é are 256
    // bytes and fail. Embedded NUL characters are refused as well.
    const Case cases[] = {
        {"Pad 1", true},
        {"Lead v1.2", true},
        {QString(255, 'x'), true},
        {"", false},
        {".", false},
        {"..", false},
        {".Pad", false},
        {"a/b", false},
        {QString::fromUtf8("a\0b", 3), false},
        {QString(256, 'x'), false},
        // 128 two-byte characters are 256 bytes.
        {QString(128, QChar(0x00E9)), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(presetnames::isValidName(c.name), c.valid) << c.name.toStdString();
}

TEST_F(PresetStore, TheRememberedGroupIsSelectedAgainWhenItStillExists) {
    writeFactoryContent();
    QDir().mkpath(customFolder() + "/Mine");
    struct Case {
        const char* name;
        QVariant stored;
        Group expected;
        bool monitored;
    };
    // An unknown or malformed stored value falls back to User. A factory group gets no folder
    // monitor.
    const Case cases[] = {
        {"factory", QVariantList{"Factory", "Synth"}, Group::factory("Synth"), false},
        {"custom", QVariantList{"Custom", "Mine"}, Group::custom("Mine"), true},
        {"deleted custom", QVariantList{"Custom", "Gone"}, Group::user(), true},
        {"unknown factory", QVariantList{"Factory", "Gone"}, Group::user(), true},
        {"one other text", QVariantList{"Factory"}, Group::user(), true},
        {"three texts", QVariantList{"Custom", "Mine", "x"}, Group::user(), true},
        {"a text", QVariant("User"), Group::user(), true},
    };
    for (const Case& c : cases) {
        settings.settings().set(c.stored, "PresetManager.selectedGroup");
        // A new store is built for each case so that the stored setting is read again.
        makeStore();
        EXPECT_EQ(store->selectedGroup(), c.expected) << c.name;
        EXPECT_EQ(store->selectedGroupMonitor() != nullptr, c.monitored) << c.name;
        // The setting is rewritten to the raw value of the group actually selected, so a bad
        // stored value is replaced.
        EXPECT_EQ(settings.settings().object("PresetManager.selectedGroup"),
                  QVariant(QVariant(c.expected.rawValue()).toList()))
            << c.name;
    }
}

// Decoding is strict: a wrong count of texts or an unknown tag gives nullopt. Custom and factory
// groups with the same name must differ both in equality and in hash.
TEST_F(PresetStore, GroupRawValuesDecodeStrictly) {
    EXPECT_EQ(Group::fromRawValue({"User"}), Group::user());
    EXPECT_EQ(Group::fromRawValue({"Custom", "A"}), Group::custom("A"));
    EXPECT_EQ(Group::fromRawValue({"Factory", "A"}), Group::factory("A"));
    EXPECT_EQ(Group::fromRawValue({"Other"}), std::nullopt);
    EXPECT_EQ(Group::fromRawValue({"User", "A"}), std::nullopt);
    EXPECT_EQ(Group::fromRawValue({"Custom", "A", "B"}), std::nullopt);
    EXPECT_EQ(Group::fromRawValue({}), std::nullopt);
    EXPECT_NE(Group::custom("A"), Group::factory("A"));
    EXPECT_EQ(Group::user().displayName(), "User");
    EXPECT_EQ(Path::grouped(Group::custom("Pads"), "Warm").displayName(), "Pads - Warm");
    EXPECT_EQ(Path::starterPreset("Default").displayName(), "Default");
    EXPECT_NE(qHash(Group::custom("A")), qHash(Group::factory("A")));
}

TEST_F(PresetStore, StorageThatCannotBeUsedFailsCreation) {
    // Returns "title / message" when construction throws, and an empty string when it succeeds.
    const auto titleOf = [&](PresetManager::Locations locations) {
        try {
            PresetManager manager(VemoAudioUnitType::instrument, {}, std::move(locations));
        } catch (const VemoError& error) {
            return error.title() + " / " + error.message();
        }
        return QString();
    };
    writeFactoryContent();
    // An empty container is reported as a storage access failure. A missing factory folder gives
    // the same message but the "Unexpected Error" title.
    EXPECT_EQ(titleOf({QString(), factory()}),
              "Preset Storage Access Failed / Stored user presets couldn't be accessed.");
    EXPECT_EQ(titleOf({container(), root.filePath("no factory")}),
              "Unexpected Error / Stored user presets couldn't be accessed.");
    // A file stands where a folder must be. Construction fails whether the file itself or its
    // parent is given as the container.
    writeFile(root.filePath("file/UserPresets"), "a file where a folder belongs");
    EXPECT_TRUE(titleOf({root.filePath("file/UserPresets"), factory()}).startsWith("Unexpected"));
    EXPECT_TRUE(titleOf({root.filePath("file"), factory()}).startsWith("Unexpected Error / "));
}

TEST_F(PresetStore, TheContainerCanBeNamedByTheEnvironment) {
    // The environment variable overrides the default container for as long as it is set, and is
    // unset right after so that other tests are not affected.
    qputenv("VEMO_APP_GROUP_CONTAINER", QFile::encodeName(container()));
    EXPECT_EQ(PresetManager::defaultContainer(), container());
    qunsetenv("VEMO_APP_GROUP_CONTAINER");
    // Named after the maker and the product, whatever process the plug-in runs in.
    EXPECT_TRUE(PresetManager::defaultContainer().value_or("").endsWith("/Tovrin/Vemo"));
}

TEST_F(PresetStore, TheShippedFactoryContentHasADefaultForEveryKind) {
    for (const auto type : {VemoAudioUnitType::instrument, VemoAudioUnitType::audioEffect,
                            VemoAudioUnitType::midiEffect}) {
        // Only the container is given, so the factory content comes from the store's default
        // location.
        PresetManager manager(type, {}, PresetManager::Locations{container()});
        manager.setAudioUnit(unit);
        EXPECT_NO_THROW(manager.loadPreset(Path::starterPreset("Default")));
        EXPECT_EQ(manager.selectedPresetPath(), Path::starterPreset("Default"));
    }
}

TEST_F(PresetStore, AFileAddedByAnotherProcessAppearsInTheWatchedList) {
    writeFactoryContent();
    makeStore();
    QSignalSpy updates(&store->publisher(), &PresetPublisher::updateSubject);
    writeDocument(userFolder() + "/From Elsewhere");
    // The change comes from outside the store, so the test waits up to five seconds for the
    // monitor to publish.
    ASSERT_TRUE(updates.wait(5000));
    EXPECT_EQ(namesOf(store->presetNames(Group::user())), QStringList{"From Elsewhere"});
}

TEST_F(PresetStore, AGroupFolderMadeAnewIsWatchedAgain) {
    writeFactoryContent();
    QDir().mkpath(customFolder() + "/Mine");
    settings.settings().set(QVariantList{"Custom", "Mine"}, "PresetManager.selectedGroup");
    makeStore();
    QSignalSpy updates(&store->publisher(), &PresetPublisher::updateSubject);

    ASSERT_TRUE(QDir(customFolder() + "/Mine").removeRecursively());
    ASSERT_TRUE(updates.wait(5000));
    ASSERT_TRUE(QDir().mkpath(customFolder() + "/Mine"));
    // The loop stops once the recreated folder is watched again, or when a five-second wait passes
    // with no update.
    while (!store->selectedGroupMonitor()->isWatching() && updates.wait(5000)) {
    }
    EXPECT_TRUE(store->selectedGroupMonitor()->isWatching());

    updates.clear();
    writeDocument(customFolder() + "/Mine/New");
    while (namesOf(store->presetNames(Group::custom("Mine"))).isEmpty() && updates.wait(5000)) {
    }
    EXPECT_EQ(namesOf(store->presetNames(Group::custom("Mine"))), QStringList{"New"});
}

TEST_F(PresetStore, ANewCustomFolderReloadsTheGroups) {
    writeFactoryContent();
    makeStore();
    QSignalSpy updates(&store->publisher(), &PresetPublisher::updateSubject);
    QDir().mkpath(customFolder() + "/Beta");
    QDir().mkpath(customFolder() + "/Alpha");
    writeFile(customFolder() + "/not a group", "x");
    // The loop waits until both folders are listed. The plain file must not become a group.
    while (store->customGroups().size() < 2 && updates.wait(5000)) {
    }
    EXPECT_EQ(groupNames(store->customGroups()), (QStringList{"Alpha", "Beta"}));
}

TEST_F(PresetStore, AMonitorOfAMissingFolderNeverFires) {
    FolderMonitor monitor(root.filePath("missing"), [] { ADD_FAILURE() << "fired"; });
    EXPECT_FALSE(monitor.isWatching());
    // Events are processed so that any wrongly queued callback would run and fail the test.
    processEvents();
}

TEST_F(PresetStore, APublishedErrorIsKeptForLaterSubscribers) {
    writeFactoryContent();
    makeStore();
    QSignalSpy errors(&store->publisher(), &PresetPublisher::errorSubject);
    EXPECT_EQ(store->publisher().error(), std::nullopt);
    // Selecting a restored state that does not exist publishes "Preset Not Found", and the
    // publisher keeps that error for later subscribers.
    store->selectPreset(Path::restoredState("Gone"));
    ASSERT_EQ(errors.count(), 1);
    ASSERT_TRUE(store->publisher().error());
    EXPECT_EQ(store->publisher().error()->title(), "Preset Not Found");
    // An exception that is not a VemoError becomes "Unexpected Error" and carries the exception's
    // text as its message.
    store->performPublishingErrors([] { throw std::runtime_error("The disk is full."); });
    EXPECT_EQ(store->publisher().error()->title(), "Unexpected Error");
    EXPECT_EQ(store->publisher().error()->message(), "The disk is full.");
    // When the action throws, the given fallback value 7 is returned. This is the third error
    // published in the test.
    EXPECT_EQ(store->performPublishingErrors([]() -> int { throw VemoError("T", "M"); }, 7), 7);
    EXPECT_EQ(errors.count(), 3);
}

} // namespace
} // namespace vemo::test
