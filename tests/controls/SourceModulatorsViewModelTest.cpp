// The modulators that drive one parameter, seen from the parameter: rows by modulator name and
// slot, the empty row, and the changes a row's pick makes to the links.

#include "VemoLibrary/controls/SourceModulatorsViewModel.h"
#include "VemoLibrary/grid/ModuleGrid.h"
#include "VemoLibrary/model/VemoModule.h"
#include "tests/grid/TestUnit.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace vemo {
namespace {

/// An instrument lane with a VA Filter (whose cutoff, index 1, is the parameter listed), a
/// Random module named "Random" and an LFO named "LFO", added in that order.
class SourceModulatorsViewModelTest : public ::testing::Test {
protected:
    SourceModulatorsViewModelTest() {
        grid.insertLane(ModuleLaneType::instrument, 0);
        filter = grid.addModule(ModuleType::vaFilter, 0);
        random = grid.addModule(ModuleType::random, 0);
        lfo = grid.addModule(ModuleType::lfo, 0);
        random->info().setDisplayName("Random");
        lfo->info().setDisplayName("LFO");
    }
    ModulationLinks& links() { return grid.modulationLinks(); }
    ModulationLinks::Target cutoff() const { return {filter, ParameterIndex{1}}; }
    ModulationLinks::Target resonance() const { return {filter, ParameterIndex{2}}; }
    std::unique_ptr<SourceModulatorsViewModel> make() {
        return std::make_unique<SourceModulatorsViewModel>(cutoff(), links());
    }
    /// Fills the modulator's slots up to `slot` with the resonance, then the cutoff there.
    void linkAt(const std::shared_ptr<VemoModule>& modulator, int64_t slot) {
        while (static_cast<int64_t>(links().targets(*modulator).size()) < slot)
            links().setLink(static_cast<int64_t>(links().targets(*modulator).size()), modulator,
                            resonance());
        links().setLink(slot, modulator, cutoff());
    }
    /// (source index, slot, intensity name) of each row.
    static std::vector<std::tuple<int64_t, int64_t, QString>>
    rows(const SourceModulatorsViewModel& sources) {
        std::vector<std::tuple<int64_t, int64_t, QString>> list;
        for (const auto& row : sources.linkedSources())
            list.emplace_back(row.sourceIndex, row.slot,
                              row.intensity ? row.intensity->displayName() : QString("-"));
        return list;
    }
    std::vector<std::pair<std::shared_ptr<VemoModule>, int64_t>> cutoffSources() const {
        std::vector<std::pair<std::shared_ptr<VemoModule>, int64_t>> list;
        for (const auto& s : grid.modulationLinks().sources(cutoff().parameterAddress()))
            list.emplace_back(s.modulator, s.slot);
        return list;
    }

    std::shared_ptr<test::TestUnit> unit = std::make_shared<test::TestUnit>();
    ModuleGrid grid{WeakAudioUnit(unit), VemoAudioUnitType::instrument, false};
    std::shared_ptr<VemoModule> filter, random, lfo;
};

using Rows = std::vector<std::tuple<int64_t, int64_t, QString>>;

TEST_F(SourceModulatorsViewModelTest, AnUndrivenParameterShowsTheEmptyRowAndEveryModulatorByName) {
    const auto sources = make();
    EXPECT_EQ(rows(*sources), (Rows{{0, 0, "-"}}));
    EXPECT_EQ(sources->sourceTitles(), (QStringList{"None", "LFO", "Random"}));
    EXPECT_EQ(sources->linkedSources()[0].linkIndex, 0);
}

TEST_F(SourceModulatorsViewModelTest, RowsComeInNameOrderThenSlotOrder) {
    linkAt(lfo, 2);
    linkAt(random, 0);
    const auto sources = make();
    EXPECT_EQ(rows(*sources), (Rows{{1, 2, "Intensity 3"}, {2, 0, "Intensity 1"}, {0, 0, "-"}}));
    const auto& first = sources->linkedSources()[0];
    EXPECT_EQ(first.intensity->parameter(), lfo->targetParameters()[2]);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(sources->linkedSources()[i].linkIndex, static_cast<int64_t>(i));

    linkAt(lfo, 4);
    links().setLink(1, lfo, cutoff());
    sources->update();
    EXPECT_EQ(rows(*sources), (Rows{{1, 1, "Intensity 2"},
                                    {1, 2, "Intensity 3"},
                                    {1, 4, "Intensity 5"},
                                    {2, 0, "Intensity 1"},
                                    {0, 0, "-"}}));
}

TEST_F(SourceModulatorsViewModelTest, NameOrderIsByCodePointsAndEqualNamesKeepTheirOrder) {
    const auto second = grid.addModule(ModuleType::lfo, 0);
    second->info().setDisplayName("LFO");
    random->info().setDisplayName("lfo");
    const auto sources = make();
    EXPECT_EQ(sources->sourceTitles(), (QStringList{"None", "LFO", "LFO", "lfo"}));
    EXPECT_EQ(sources->sortedModulators()[0].module, lfo);
    EXPECT_EQ(sources->sortedModulators()[1].module, second);
}

TEST_F(SourceModulatorsViewModelTest, AFullModulatorIsDisabledExceptInItsOwnRow) {
    for (int64_t slot = 0; slot < 8; ++slot)
        links().setLink(slot, lfo, slot == 5 ? cutoff() : resonance());
    const auto sources = make();
    ASSERT_EQ(rows(*sources), (Rows{{1, 5, "Intensity 6"}, {0, 0, "-"}}));
    EXPECT_FALSE(sources->isItemDisabled(0, 1)) << "its own row";
    EXPECT_TRUE(sources->isItemDisabled(1, 1)) << "the empty row";
    EXPECT_FALSE(sources->isItemDisabled(1, 0));
    EXPECT_FALSE(sources->isItemDisabled(1, 2));
    const QVariantList variant = sources->property("linkedSources").toList();
    EXPECT_EQ(variant[1].toMap().value("disabledIndices").toList(), QVariantList{1});
    EXPECT_TRUE(variant[0].toMap().value("disabledIndices").toList().isEmpty());

    sources->changeSource(1, 1); // adding to a full modulator does nothing
    EXPECT_EQ(links().targets(*lfo).size(), 8u);
}

TEST_F(SourceModulatorsViewModelTest, ChangingARowMovesItsLinkAndNoneRemovesIt) {
    linkAt(lfo, 0);
    const auto sources = make();

    sources->changeSource(2, 0); // LFO → Random
    EXPECT_EQ(cutoffSources(),
              (std::vector<std::pair<std::shared_ptr<VemoModule>, int64_t>>{{random, 0}}));
    EXPECT_EQ(rows(*sources), (Rows{{2, 0, "Intensity 1"}, {0, 0, "-"}}));

    sources->changeSource(1, 1); // the empty row adds the LFO above it, in name order
    EXPECT_EQ(rows(*sources), (Rows{{1, 0, "Intensity 1"}, {2, 0, "Intensity 1"}, {0, 0, "-"}}));

    sources->changeSource(0, 1); // "None" on Random's row
    EXPECT_EQ(rows(*sources), (Rows{{1, 0, "Intensity 1"}, {0, 0, "-"}}));
    sources->changeSource(0, 1); // "None" on the empty row
    sources->changeSource(1, 7); // a row beyond the list only adds
    EXPECT_EQ(rows(*sources), (Rows{{1, 0, "Intensity 1"}, {1, 1, "Intensity 2"}, {0, 0, "-"}}));
}

TEST_F(SourceModulatorsViewModelTest, RechoosingARowsOwnModulatorChangesNothing) {
    linkAt(lfo, 0);
    links().setLink(1, lfo, resonance());
    const auto intensity = lfo->targetParameters()[0];
    intensity->setValue(0.8f);
    const auto sources = make();
    QSignalSpy changed(sources.get(), &SourceModulatorsViewModel::linksChanged);
    sources->changeSource(1, 0);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(links().targets(*lfo)[0].parameterIndex.rawValue, 1);
    EXPECT_FLOAT_EQ(intensity->value(), 0.8f) << "the link keeps its intensity";
}

TEST_F(SourceModulatorsViewModelTest, AStaleRowNeverRemovesAnotherParametersLink) {
    linkAt(lfo, 1); // slot 0 resonance, slot 1 cutoff
    const auto sources = make();
    ASSERT_EQ(rows(*sources), (Rows{{1, 1, "Intensity 2"}, {0, 0, "-"}}));
    // The targets editor removes slot 0 meanwhile: the cutoff moves to slot 0 and the
    // resonance is gone; then it links the resonance again in slot 1.
    links().removeLink(0, lfo);
    links().setLink(1, lfo, resonance());

    sources->changeSource(0, 0); // "None" on the stale row
    ASSERT_EQ(links().targets(*lfo).size(), 1u);
    EXPECT_EQ(links().targets(*lfo)[0].parameterIndex.rawValue, 2) << "the resonance stays";
    EXPECT_EQ(rows(*sources), (Rows{{0, 0, "-"}}));

    // A row whose link is gone altogether removes nothing.
    linkAt(lfo, 1);
    sources->update();
    links().removeLink(1, lfo);
    sources->changeSource(0, 0);
    EXPECT_EQ(links().targets(*lfo).size(), 1u);
}

} // namespace
} // namespace vemo
