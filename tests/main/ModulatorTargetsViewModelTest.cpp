// A modulator's target rows: one per linked slot in slot order and a free row while there are
// fewer than eight, each picking a parameter of the preset and binding the slot's intensity.

#include "VemoLibrary/main/ModulatorTargetsViewModel.h"
#include "VemoLibrary/grid/ModuleGrid.h"
#include "VemoLibrary/grid/ParameterTreeViewModel.h"
#include "VemoLibrary/model/VemoModule.h"
#include "tests/grid/TestUnit.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace vemo {
namespace {

using IndexPath = ParameterTreeViewModel::IndexPath;

/// An instrument lane with a VA Filter named "Filter", an LFO and a Volume also named "Filter".
class ModulatorTargetsViewModelTest : public ::testing::Test {
protected:
    // The parameter tree is rebuilt after the renames, so the picker's model, taken from the
    // unit's tree, shows the new names.
    ModulatorTargetsViewModelTest() {
        grid.insertLane(ModuleLaneType::instrument, 0);
        filter = grid.addModule(ModuleType::vaFilter, 0);
        lfo = grid.addModule(ModuleType::lfo, 0);
        volume = grid.addModule(ModuleType::volume, 0);
        filter->info().setDisplayName("Filter");
        volume->info().setDisplayName("Filter");
        lfo->info().setDisplayName("LFO");
        grid.updateParameterTree();
        tree = std::make_unique<ParameterTreeViewModel>(unit->parameterTree());
    }

    /// After the notices of the links made so far.
    std::unique_ptr<ModulatorTargetsViewModel> make() {
        QCoreApplication::processEvents();
        // The view model is built over the LFO with the picker's tree model.
        return std::make_unique<ModulatorTargetsViewModel>(
            ModuleViewModelState{lfo, ModuleLaneType::instrument, &grid, tree.get(), {}});
    }
    /// The picker's row of a module's parameter.
    IndexPath pathOf(const VemoModule& module, int64_t index) const {
        // The parameter address puts the module's raw address in the upper 32 bits and the index
        // in the lower 32. Section s + 1 is returned because section 0 of the picker is "None".
        const AUParameterAddress address =
            (static_cast<AUParameterAddress>(module.address().rawValue) << 32) |
            static_cast<AUParameterAddress>(index);
        const auto& modules = tree->modules();
        for (std::size_t s = 0; s < modules.size(); ++s)
            for (std::size_t i = 0; i < modules[s].parameters.size(); ++i)
                if (modules[s].parameters[i].address == address)
                    return {static_cast<qsizetype>(s + 1), static_cast<qsizetype>(i)};
        // Records a failure without stopping the test, and returns an empty path.
        ADD_FAILURE() << "no row for index " << index;
        return {};
    }
    void link(int64_t slot, const std::shared_ptr<VemoModule>& target, int64_t index) {
        // Links the LFO's slot to the target module's parameter at that index.
        grid.modulationLinks().setLink(slot, lfo, {target, ParameterIndex{index}});
    }
    // The indices of the LFO's targets, in slot order.
    std::vector<int64_t> targetIndices() const {
        std::vector<int64_t> indices;
        for (const auto& t : grid.modulationLinks().targets(*lfo))
            indices.push_back(t.parameterIndex.rawValue);
        return indices;
    }
    static QString intensityName(const ModulatorTargetsViewModel::Link& row) {
        return row.intensity->displayName();
    }
    // select takes the section and item as ints, and the processed events deliver the links'
    // change notice.
    void pick(ModulatorTargetsViewModel& targets, int slot, IndexPath path) {
        targets.select(slot, static_cast<int>(path.section), static_cast<int>(path.item));
        QCoreApplication::processEvents(); // the links' notice
    }

    // Default component type, with an instrument grid on top.
    std::shared_ptr<test::TestUnit> unit = std::make_shared<test::TestUnit>();
    ModuleGrid grid{WeakAudioUnit(unit), VemoAudioUnitType::instrument, false};
    std::shared_ptr<VemoModule> filter, lfo, volume;
    std::unique_ptr<ParameterTreeViewModel> tree;
};

// With no links there is one row: slot 0, showing no target. Its intensity is already bound to the
// LFO's first target parameter.
TEST_F(ModulatorTargetsViewModelTest, AModulatorWithoutTargetsHasOneLiveFreeRow) {
    const auto targets = make();
    ASSERT_EQ(targets->links().size(), 1u);
    const auto& row = targets->links()[0];
    EXPECT_EQ(row.slot, 0);
    EXPECT_EQ(row.selectedTarget, ParameterTreeViewModel::noTargetIndexPath);
    ASSERT_TRUE(row.intensity->hasParameterAssociated());
    EXPECT_EQ(intensityName(row), "Intensity 1");
    EXPECT_EQ(row.intensity->parameter(), lfo->targetParameters()[0])
        << "the stored group's parameter";
}

// Three links give three rows plus a free row, named Intensity 1 to 4. Filling slots 3 to 7 makes
// eight links, and the rows, rebuilt here by hand, then have no free row.
TEST_F(ModulatorTargetsViewModelTest, RowsFollowTheSlotsAndShowEachTargetsPlaceInThePicker) {
    link(0, filter, 1);
    link(1, volume, 1);
    link(2, lfo, 0);
    const auto targets = make();
    ASSERT_EQ(targets->links().size(), 4u);
    EXPECT_EQ(targets->links()[0].selectedTarget, pathOf(*filter, 1));
    EXPECT_EQ(targets->links()[1].selectedTarget, pathOf(*volume, 1));
    EXPECT_EQ(targets->links()[2].selectedTarget, pathOf(*lfo, 0));
    EXPECT_EQ(targets->links()[3].selectedTarget, ParameterTreeViewModel::noTargetIndexPath);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(targets->links()[i].slot, static_cast<int64_t>(i));
        EXPECT_EQ(intensityName(targets->links()[i]), QString("Intensity %1").arg(i + 1));
    }

    for (int64_t slot = 3; slot < 8; ++slot) link(slot, filter, 2);
    targets->updateLinks();
    EXPECT_EQ(targets->links().size(), 8u) << "eight targets leave no free row";
    EXPECT_EQ(targets->links()[7].selectedTarget, pathOf(*filter, 2));
}

// The rows rebuild only on the links' notice. Picking on free row 3 adds the link at once, but the
// rows stay at four until events are processed. After that the new link shows as row 3, with a
// fifth free row after it.
TEST_F(ModulatorTargetsViewModelTest, APickOnTheFreeRowAppendsAndTheRowsFollowTheNotice) {
    link(0, filter, 1);
    link(1, filter, 2);
    link(2, volume, 1);
    const auto targets = make();
    ASSERT_EQ(targets->links().size(), 4u);
    QObject::connect(&grid.modulationLinks(), &ModulationLinks::modulationLinksDidChange,
                     targets.get(), [&] { targets->updateLinks(); });
    QSignalSpy rebuilt(targets.get(), &ModulatorTargetsViewModel::linksChanged);

    targets->select(3, static_cast<int>(pathOf(*volume, 0).section),
                    static_cast<int>(pathOf(*volume, 0).item));
    EXPECT_EQ(targetIndices(), (std::vector<int64_t>{1, 2, 1, 0}));
    EXPECT_EQ(targets->links().size(), 4u) << "the rows wait for the notice";
    QCoreApplication::processEvents();
    EXPECT_EQ(rebuilt.count(), 1);
    ASSERT_EQ(targets->links().size(), 5u);
    EXPECT_EQ(targets->links()[3].selectedTarget, pathOf(*volume, 0));

    // Picking on linked row 0 replaces slot 0's target, so the row count stays 5.
    pick(*targets, 0, pathOf(*volume, 1)); // a linked row replaces its slot
    EXPECT_EQ(grid.modulationLinks().targets(*lfo)[0].module, volume);
    EXPECT_EQ(targets->links().size(), 5u);
}

// The intensities start at 0.05 × (slot + 1). Removing slot 1 leaves two links (filter 1, volume
// 1). Later intensities move down one slot, so slot 1 now holds 0.15 and slot 6 holds 0.40. Slot 7
// returns to its default.
TEST_F(ModulatorTargetsViewModelTest, NoneRemovesALinkedSlotAndItsIntensityMovesWithTheLaterOnes) {
    link(0, filter, 1);
    link(1, filter, 2);
    link(2, volume, 1);
    const auto intensities = lfo->targetParameters();
    for (std::size_t i = 0; i < 8; ++i) intensities[i]->setValue(0.05f * static_cast<float>(i + 1));
    const auto targets = make();
    QObject::connect(&grid.modulationLinks(), &ModulationLinks::modulationLinksDidChange,
                     targets.get(), [&] { targets->updateLinks(); });

    pick(*targets, 1, ParameterTreeViewModel::noTargetIndexPath);
    EXPECT_EQ(targetIndices(), (std::vector<int64_t>{1, 1}));
    ASSERT_EQ(targets->links().size(), 3u);
    EXPECT_EQ(targets->links()[1].selectedTarget, pathOf(*volume, 1));
    EXPECT_FLOAT_EQ(intensities[0]->value(), 0.05f);
    for (std::size_t i = 1; i < 7; ++i)
        EXPECT_FLOAT_EQ(intensities[i]->value(), 0.05f * static_cast<float>(i + 2))
            << "Intensity " << i + 1;
    EXPECT_FLOAT_EQ(intensities[7]->value(), intensities[7]->defaultValue());

    QSignalSpy rebuilt(targets.get(), &ModulatorTargetsViewModel::linksChanged);
    // With two links, row 2 is the free row, so None there changes nothing and no rebuild follows.
    pick(*targets, 2, ParameterTreeViewModel::noTargetIndexPath); // the free row
    EXPECT_EQ(targetIndices(), (std::vector<int64_t>{1, 1}));
    EXPECT_EQ(rebuilt.count(), 0);
}

// The LFO's own first intensity parameter and its index 0 can both be picked. Section 99 lies
// outside the tree and slot 9 has no row, so both picks are ignored.
TEST_F(ModulatorTargetsViewModelTest, AnyParameterCanBePickedTheModulatorsOwnIncluded) {
    const auto targets = make();
    const int64_t ownIntensity = lfo->modulationLinkParametersStartIndex().rawValue;
    QObject::connect(&grid.modulationLinks(), &ModulationLinks::modulationLinksDidChange,
                     targets.get(), [&] { targets->updateLinks(); });
    pick(*targets, 0, pathOf(*lfo, ownIntensity));
    pick(*targets, 1, pathOf(*lfo, 0)); // its "On"
    EXPECT_EQ(targetIndices(), (std::vector<int64_t>{ownIntensity, 0}));
    EXPECT_EQ(targets->links()[0].selectedTarget, pathOf(*lfo, ownIntensity));

    pick(*targets, 2, {99, 0});            // outside the tree
    pick(*targets, 9, pathOf(*filter, 1)); // no such row
    EXPECT_EQ(targetIndices(), (std::vector<int64_t>{ownIntensity, 0}));
}

// Section 0 is "None". Modules follow in tree order, and two modules named "Filter" stay as
// separate sections. A section holds one item per parameter description of its module.
TEST_F(ModulatorTargetsViewModelTest, ModulesOfEqualNamesAreSectionsInTreeOrder) {
    const auto targets = make();
    const QVariantList sections = targets->property("sections").toList();
    QStringList titles;
    for (const QVariant& s : sections) titles.append(s.toMap().value("title").toString());
    EXPECT_EQ(titles, (QStringList{"None", "Filter", "Filter", "LFO"}));
    EXPECT_EQ(pathOf(*filter, 0).section, 1);
    EXPECT_EQ(pathOf(*volume, 0).section, 2);
    EXPECT_EQ(sections[1].toMap().value("items").toStringList().size(),
              static_cast<qsizetype>(filter->moduleParameterDescriptions().size()));
}

} // namespace
} // namespace vemo
