/*
 * Tests the model that binds the eight perform slots of an audio unit to parameter view models.
 * Each slot item pairs an id from 0 to 7 with a view model: bound for a stored entry whose
 * parameter exists, and unbound with an empty name for any other slot. Writes go to the unit's
 * stored perform parameters at once. The list of assigned items only follows on the next main loop
 * turn, which runQueuedCalls stands for here. The tests also cover equality of items, reading
 * modulation and renaming one slot at a time.
 */
#include "VemoLibrary/screens/PerformViewModel.h"
#include "tests/controls/ControlsTestSupport.h"
#include "tests/model/AudioUnitTestSupport.h"

#include <QSignalSpy>

namespace vemo::test {
namespace {

/// An instrument with its "Default" preset, whose first four perform slots are the filter's
/// cutoff and resonance and the envelope's attack and release.
class PerformViewModelTest : public AudioUnitFixture {
protected:
    // The unit must exist before the model is built on it; ASSERT_TRUE ends SetUp, and so the
    // test, if makeUnit returns nothing.
    void SetUp() override {
        unit = makeUnit();
        ASSERT_TRUE(unit);
        perform = std::make_unique<PerformViewModel>(unit);
    }
    // Gives the ids of the assigned items in the order the model lists them, so whole lists can be
    // compared at once.
    std::vector<int> assignedIds() const {
        std::vector<int> ids;
        for (const auto& item : perform->assignedItems()) ids.push_back(item.id);
        return ids;
    }

    std::shared_ptr<VemoAudioUnit> unit;
    std::unique_ptr<PerformViewModel> perform;
};

TEST_F(PerformViewModelTest, BindsTheStoredSlotsUnderTheirTitles) {
    EXPECT_EQ(assignedIds(), (std::vector<int>{0, 1, 2, 3}));
    const auto& cutoff = *perform->items()[0].viewModel;
    EXPECT_EQ(cutoff.displayName(), "Cutoff");
    EXPECT_EQ(cutoff.parameter(), findParameter(*unit, "VAFilter.Frequency"));
    EXPECT_EQ(perform->items()[2].viewModel->displayName(), "Attack");
    for (int i = 4; i < 8; ++i) {
        EXPECT_EQ(perform->items()[i].id, i);
        EXPECT_FALSE(perform->items()[i].viewModel->parameter());
        EXPECT_EQ(perform->items()[i].viewModel->displayName(), "");
    }
    EXPECT_EQ(perform->property("assignedItems").toList().size(), 4);
}

TEST_F(PerformViewModelTest, FollowsAnAssignmentOnTheNextMainLoopTurn) {
    AUParameterViewModel drive;
    drive.setParameter(findParameter(*unit, "VAFilter.Drive"));
    QSignalSpy changed(perform.get(), &PerformViewModel::assignedItemsChanged);
    perform->assignSlot(6, &drive, "Grit");
    // The stored entry changes at once, under the title passed in rather than the parameter's own
    // name.
    EXPECT_EQ(unit->performParameters().items[6],
              (PerformParameters::Item{"Grit", "VAFilter.Drive"}));
    // The assigned list still shows the old slots until the queued update runs.
    EXPECT_EQ(assignedIds(), (std::vector<int>{0, 1, 2, 3}));
    runQueuedCalls();
    EXPECT_EQ(assignedIds(), (std::vector<int>{0, 1, 2, 3, 6}));
    EXPECT_EQ(perform->items()[6].viewModel->displayName(), "Grit");
    EXPECT_EQ(changed.count(), 1);

    AUParameterViewModel unbound;
    perform->assignSlot(0, &unbound, "Nothing"); // no parameter: the slot is cleared
    runQueuedCalls();
    EXPECT_EQ(assignedIds(), (std::vector<int>{1, 2, 3, 6}));
}

TEST_F(PerformViewModelTest, KeepsTheEntryOfASlotWhoseParameterIsGone) {
    PerformParameters stored = unit->performParameters();
    // The entry names a parameter the unit does not have.
    stored.items[5] = PerformParameters::Item{"Ghost", "Nothing.Here"};
    unit->setPerformParameters(stored);
    runQueuedCalls();
    // Slot 5 does not join the assigned list, yet its stored entry keeps the title and its view
    // model shows no name.
    EXPECT_EQ(assignedIds(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(unit->performParameters().items[5]->title, "Ghost");
    EXPECT_EQ(perform->items()[5].viewModel->displayName(), "");
}

TEST_F(PerformViewModelTest, ShowsTheModulationOfTheSlotsParameter) {
    const auto& cutoff = *perform->items()[0].viewModel;
    // The high 32 bits of the parameter's address give the module's address in the lanes, and the
    // low 32 bits give the parameter's index within that module.
    const auto filter = unit->moduleGrid().lanes().module(
        ModuleAddress{static_cast<int64_t>(cutoff.parameter()->address() >> 32)});
    ASSERT_TRUE(filter);
    const uint64_t index = cutoff.parameter()->address() & 0xFFFFFFFFu;
    EXPECT_EQ(cutoff.modulationUIValue(), filter->modulationUIValue(index));
}

TEST_F(PerformViewModelTest, WritesOnlySlotsZeroToSevenAndPadsAShortList) {
    PerformParameters shortList;
    shortList.items.resize(3);
    unit->setPerformParameters(shortList);
    // Ids 8 and −1 are outside 0 to 7, so both writes are dropped and the three-item list stays as
    // it was.
    perform->writeSlot(8, PerformParameters::Item{"X", "VAFilter.Drive"});
    perform->writeSlot(-1, PerformParameters::Item{"X", "VAFilter.Drive"});
    EXPECT_EQ(unit->performParameters().items.size(), 3u);
    // A valid id beyond the end pads the list to all eight slots before the entry is stored.
    perform->writeSlot(6, PerformParameters::Item{"Drive", "VAFilter.Drive"});
    ASSERT_EQ(unit->performParameters().items.size(), 8u);
    EXPECT_EQ(unit->performParameters().items[6]->title, "Drive");
    runQueuedCalls();
    EXPECT_EQ(assignedIds(), (std::vector<int>{6}));
}

TEST_F(PerformViewModelTest, ComparesItemsByTheirBoundParameter) {
    AUParameterViewModel cutoff;
    cutoff.setParameter(findParameter(*unit, "VAFilter.Frequency"));
    AUParameterViewModel none;
    const auto& slots = perform->items();
    // The ids differ (5 against 0) and the items are still equal, since only the bound parameter
    // counts; slot 1 holds Resonance, so it differs from Cutoff.
    EXPECT_EQ(slots[0], (PerformViewModel::Item{5, &cutoff}));
    EXPECT_NE(slots[1], (PerformViewModel::Item{1, &cutoff}));
    // Two unbound items compare equal.
    EXPECT_EQ(slots[7], (PerformViewModel::Item{0, &none}));
}

TEST_F(PerformViewModelTest, RenamesOneSlotAtATime) {
    QSignalSpy renaming(perform.get(), &PerformViewModel::renamingItemChanged);
    perform->setRenamingItem(perform->items()[2]);
    EXPECT_EQ(perform->renamingItem()->id, 2);
    // 9 is not a slot, so renaming ends and the slot reads −1; both changes emit the signal, so it
    // fires 2 times.
    perform->setRenamingSlot(9);
    EXPECT_FALSE(perform->renamingItem());
    EXPECT_EQ(perform->renamingSlot(), -1);
    EXPECT_EQ(renaming.count(), 2);
}

} // namespace
} // namespace vemo::test
