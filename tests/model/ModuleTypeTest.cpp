/*
 * Checks that the model's list of module kinds agrees with the engine's factory table by number
 * and display name. It also checks how those kinds are spread over menu categories and which lane
 * types admit each one. Each kind is parsed back from its exact name, counted into exactly one
 * category, and tested against the admission rule. The expected counts pin the category sizes and
 * the per-lane totals, so adding or moving a kind means updating these numbers together.
 */
#include "VemoLibrary/model/ModuleType.h"
#include "VemoLibrary/model/ModuleCategory.h"
#include "core/engine/ModuleFactories.h"

#include "tests/model/QtPrinters.h"

#include <gtest/gtest.h>

#include <map>

namespace vemo {
namespace {

// The factory table is indexed by the kind's number, so a kind listed out of order or with a gap
// would read another kind's entry here.
TEST(ModuleType, NumbersAndNamesEqualTheEnginesFactoryTable) {
    // The size is checked first as a fatal assertion, because the loop below indexes the table and
    // would read past it if the counts differed.
    ASSERT_EQ(allModuleTypes().size(), static_cast<std::size_t>(moduleTypeCount));
    for (ModuleType type : allModuleTypes()) {
        const ModuleFactoryEntry& entry = moduleFactoryTable()[moduleTypeNumber(type)];
        EXPECT_EQ(entry.typeNumber, moduleTypeNumber(type));
        EXPECT_EQ(rawValue(type), QString::fromLatin1(entry.displayName));
        // Parsing each display name must give back the same kind, so the display names also work
        // as unique keys.
        EXPECT_EQ(moduleType(rawValue(type)), type);
    }
    // Pinning the first and last names catches a list that is rotated or reordered but still
    // agrees with the table entry by entry.
    EXPECT_EQ(rawValue(allModuleTypes().front()), "All Pass");
    EXPECT_EQ(rawValue(allModuleTypes().back()), "VPS Oscillator");
}

TEST(ModuleType, ParsesOnlyExactDisplayNames) {
    EXPECT_EQ(moduleType(u"Compressor"), ModuleType::compressor);
    EXPECT_EQ(moduleTypeNumber(*moduleType(u"Compressor")), 10);
    EXPECT_EQ(moduleTypeNumber(*moduleType(u"Control Change")), 9);
    EXPECT_EQ(moduleTypeNumber(*moduleType(u"Envelope Follower")), 19);
    EXPECT_EQ(moduleType(u"compressor"), std::nullopt);
    EXPECT_EQ(moduleType(u" Compressor"), std::nullopt);
    EXPECT_EQ(moduleType(u""), std::nullopt);
}

// std::map default-initializes a missing kind to 0, so a kind that no category lists fails with a
// count of 0 instead of being skipped.
TEST(ModuleCategory, EveryKindIsInExactlyOneCategoryAndSomeLane) {
    std::map<ModuleType, int> memberships;
    std::vector<std::size_t> sizes;
    for (const ModuleCategory& category : ModuleCategory::allCategories()) {
        sizes.push_back(category.modules.size());
        for (ModuleType type : category.modules) ++memberships[type];
    }
    // The six sizes sum to 71 entries, in the order allCategories stores them.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{30, 13, 8, 6, 8, 6}));
    for (ModuleType type : allModuleTypes()) {
        SCOPED_TRACE(rawValue(type).toStdString());
        EXPECT_EQ(memberships[type], 1);
        EXPECT_TRUE(ModuleCategory::isAllowed(type, ModuleLaneType::audio) ||
                    ModuleCategory::isAllowed(type, ModuleLaneType::instrument) ||
                    ModuleCategory::isAllowed(type, ModuleLaneType::midi));
    }
}

// Each lane is checked two ways: by counting isAllowed over every kind, and by summing what the
// filtered menus offer. Equal totals mean the menus offer exactly the admitted kinds. For example,
// audio admits 47 kinds spread over five categories.
TEST(ModuleCategory, AdmissionCountsPerLaneType) {
    struct Case {
        ModuleLaneType lane;
        int admitted;
        std::vector<QString> categories;
    };
    const Case cases[] = {
        {ModuleLaneType::audio,
         47,
         {"Audio Processor", "Modulator", "Pitch Processor", "Utility", "Vemo Lab"}},
        {ModuleLaneType::instrument,
         38,
         {"Audio Processor", "Modulator", "Pitch Processor", "Utility", "Vemo Lab"}},
        {ModuleLaneType::midi, 27, {"MIDI Processor", "Modulator", "Utility", "Vemo Lab"}},
    };
    for (const Case& c : cases) {
        // The lane is traced as its integer value, so a failure names which case broke.
        SCOPED_TRACE(static_cast<int>(c.lane));
        int admitted = 0;
        for (ModuleType type : allModuleTypes())
            admitted += ModuleCategory::isAllowed(type, c.lane);
        EXPECT_EQ(admitted, c.admitted);
        std::vector<QString> names;
        std::size_t offered = 0;
        // A category left with no admitted kinds for this lane is expected to drop out of the
        // list, which is why the midi list has four names and no audio processors.
        for (const ModuleCategory& category : ModuleCategory::categories(c.lane)) {
            names.push_back(category.displayName);
            offered += category.modules.size();
        }
        EXPECT_EQ(names, c.categories);
        EXPECT_EQ(offered, static_cast<std::size_t>(c.admitted));
    }
}

// Admission is decided per kind and does not follow the category. For example, ampEnvelope is
// allowed only in instrument lanes, envelopeFollower only in audio lanes, and notePad in all
// three.
TEST(ModuleCategory, AdmissionIsItsOwnTableNotTheCategory) {
    using T = ModuleType;
    EXPECT_FALSE(ModuleCategory::isAllowed(T::ampEnvelope, ModuleLaneType::audio));
    EXPECT_TRUE(ModuleCategory::isAllowed(T::ampEnvelope, ModuleLaneType::instrument));
    EXPECT_FALSE(ModuleCategory::isAllowed(T::reverb, ModuleLaneType::instrument));
    EXPECT_TRUE(ModuleCategory::isAllowed(T::envelopeFollower, ModuleLaneType::audio));
    EXPECT_FALSE(ModuleCategory::isAllowed(T::envelopeFollower, ModuleLaneType::instrument));
    for (ModuleLaneType lane :
         {ModuleLaneType::audio, ModuleLaneType::instrument, ModuleLaneType::midi})
        EXPECT_TRUE(ModuleCategory::isAllowed(T::notePad, lane));
}

// Filtering keeps the stored order within each category. In the audio lane the first category
// keeps 29 of its 30 kinds.
TEST(ModuleCategory, FilteredMenusKeepTheStoredOrderAndOnlyTheLabHasASymbol) {
    const auto midi = ModuleCategory::categories(ModuleLaneType::midi);
    ASSERT_EQ(midi.size(), 4u);
    EXPECT_EQ(midi[3].displayName, "Vemo Lab");
    EXPECT_EQ(midi[3].modules, (std::vector<ModuleType>{ModuleType::euclid, ModuleType::noteChance,
                                                        ModuleType::multiplyAdd}));
    EXPECT_EQ(midi[3].systemImage, "flask");
    const auto audio = ModuleCategory::categories(ModuleLaneType::audio);
    EXPECT_EQ(audio[0].modules.size(), 29u);
    EXPECT_EQ(audio[1].modules,
              (std::vector<ModuleType>{ModuleType::envelopeFollower, ModuleType::lfo,
                                       ModuleType::macro, ModuleType::macroButton,
                                       ModuleType::random, ModuleType::simpleLFO}));
    // Only the category named "Vemo Lab" may carry a symbol; every other category must leave
    // systemImage empty.
    for (const ModuleCategory& category : ModuleCategory::allCategories())
        EXPECT_EQ(category.systemImage.has_value(), category.displayName == "Vemo Lab");
}

// isLab is a per-kind flag separate from the Lab menu: reverb counts as a lab kind even though the
// Lab menu in a midi lane lists only three kinds.
TEST(ModuleType, LabKinds) {
    int labKinds = 0;
    for (ModuleType type : allModuleTypes()) labKinds += isLab(type);
    EXPECT_EQ(labKinds, 6);
    EXPECT_TRUE(isLab(ModuleType::reverb));
    EXPECT_FALSE(isLab(ModuleType::lfo));
}

} // namespace
} // namespace vemo
