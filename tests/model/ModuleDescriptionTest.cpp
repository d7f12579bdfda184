/*
 * Tests the static-data helpers that module descriptions are built from, and the registry that
 * holds one description per module type. listTitles and makeParameterTable order entries by enum
 * raw value or index, whatever order they are written in, while makeHelpSections keeps the given
 * order. Both table builders end the process when their data is inconsistent. The registry checks
 * tie each description to its type's position, its adapter factory and its kernel's own parameter
 * count.
 */
#include "VemoLibrary/model/ModuleDescription.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

enum class ThreeItems { first, second, third };

TEST(ModuleDescriptionTest, ListTitlesFollowTheItemRawValues) {
    // The titles are written as B, C, A but come out in the enum's raw-value order: first, second,
    // third.
    const QStringList titles = listTitles<ThreeItems>(
        {{ThreeItems::second, "B"}, {ThreeItems::third, "C"}, {ThreeItems::first, "A"}});
    EXPECT_EQ(titles, (QStringList{"A", "B", "C"}));
}

TEST(ModuleDescriptionTest, ParameterTableIsOrderedByIndex) {
    // count is a sentinel, not a parameter, so the table holds two rows, with On first although it
    // is written second.
    enum class P : std::size_t { on, level, count };
    const auto table = makeParameterTable<P>({
        {P::level,
         {"Level", "Lvl", ModuleParameterDescription::Type::unit(ParameterUnit::decibels)}},
        {P::on, onParameterDescription()},
    });
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].name, "On");
    EXPECT_EQ(table[1].name, "Level");
}

TEST(ModuleDescriptionTest, HelpSectionsKeepTheirOrder) {
    EXPECT_TRUE(makeHelpSections({}).empty());
    const HelpSections sections = makeHelpSections({{"B", "y"}, {"A", "x"}});
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].first, "B");
    EXPECT_EQ(sections[1].first, "A");
}

TEST(ModuleDescriptionDeathTest, InconsistentStaticDataStopsTheProcess) {
    enum class P : std::size_t { on, level };
    // The first table leaves P::on without an entry and the second list repeats the title A; each
    // builder must die with a message naming which data was wrong.
    EXPECT_DEATH(makeParameterTable<P>({{P::level, onParameterDescription()}}), "parameter table");
    EXPECT_DEATH(makeHelpSections({{"A", "x"}, {"A", "y"}}), "help sections");
}

TEST(ModuleDescriptionTest, RegistryFindsADescriptionByItsType) {
    const ModuleDescription& balance = moduleDescription(ModuleType::balance);
    EXPECT_EQ(balance.type, ModuleType::balance);
    ASSERT_EQ(balance.parameterDescriptions.size(), 2u);
    EXPECT_EQ(balance.parameterDescriptions[1].name, "Pan");
    auto adapter = balance.makeAdapter();
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(adapter->parameterCount(), balance.parameterDescriptions.size());
}

TEST(ModuleDescriptionTest, EveryModuleTypeHasOneDescriptionMatchingItsKernel) {
    // Raw values 0 through 70 cover every type, and the pointer at each position must be the very
    // description the registry returns for that type.
    ASSERT_EQ(allModuleDescriptions().size(), 71u);
    for (int number = 0; number < 71; ++number) {
        const auto type = static_cast<ModuleType>(number);
        const ModuleDescription& d = moduleDescription(type);
        EXPECT_EQ(d.type, type) << number;
        EXPECT_EQ(allModuleDescriptions()[number], &d);
        auto adapter = d.makeAdapter();
        ASSERT_NE(adapter, nullptr) << rawValue(type).toStdString();
        EXPECT_EQ(d.parameterDescriptions.size(), adapter->kernel()->ownParameterCount())
            << rawValue(type).toStdString();
        EXPECT_EQ(d.makeAdapter, moduleFactoryTable()[number].factory);
    }
    EXPECT_TRUE(moduleDescription(ModuleType::notePad).parameterDescriptions.empty());
}

} // namespace
} // namespace vemo
