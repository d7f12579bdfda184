// The drop side of a module's place: which drags it takes, the drag state it writes, the drop
// it performs and its drop hint, for drags of this window and of another.

#include "VemoLibrary/main/ModuleOrLaneDropDelegate.h"
#include "VemoLibrary/grid/ModuleGrid.h"
#include "VemoLibrary/grid/ModuleGridViewModel.h"
#include "VemoLibrary/model/VemoModule.h"
#include "tests/grid/TestUnit.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>

namespace vemo {
namespace {

/// Lanes Audio (Reverb, Chorus) and MIDI (Arpeggiator); the delegate of the Chorus's place.
class ModuleOrLaneDropDelegateTest : public ::testing::Test {
protected:
    // Builds the grid the tests share: Audio lane 0 holds Reverb at 0 and Chorus at 1, MIDI lane 1
    // holds the Arpeggiator. processEvents runs whatever the grid changes queued before the
    // delegate is bound. Lane 0, position 1 then names the Chorus's place, the target every module
    // drag in these tests is expected to write.
    ModuleOrLaneDropDelegateTest() {
        grid.insertLane(ModuleLaneType::audio, 0);
        grid.insertLane(ModuleLaneType::midi, 1);
        grid.addModule(ModuleType::reverb, 0);
        grid.addModule(ModuleType::chorus, 0);
        grid.addModule(ModuleType::arpeggiator, 1);
        QCoreApplication::processEvents();
        chorus.setModuleGrid(&viewModel);
        chorus.setLane(0);
        chorus.setPosition(1);
    }

    // Dereferences the view model's module drag paths without a check. These tests rely on the
    // view model always providing them.
    ModuleDragDropPaths& paths() const { return *viewModel.moduleDragDropPaths(); }

    // Members are built in declaration order. The unit must come before the grid that takes a weak
    // handle to it, and the grid before the view model that is built over it.
    std::shared_ptr<test::TestUnit> unit =
        std::make_shared<test::TestUnit>(componentType(VemoAudioUnitType::audioEffect));
    ModuleGrid grid{WeakAudioUnit(unit), VemoAudioUnitType::audioEffect, false};
    ModuleGridViewModel viewModel{grid, ModuleGridViewModel::Window{}};
    // Another plug-in instance: its own unit, grid and window.
    std::shared_ptr<test::TestUnit> otherUnit =
        std::make_shared<test::TestUnit>(componentType(VemoAudioUnitType::audioEffect));
    // The second grid and window exist only for their drag keys. In these tests a drag carrying
    // them must never count as this window's own drag.
    ModuleGrid otherGrid{WeakAudioUnit(otherUnit), VemoAudioUnitType::audioEffect, false};
    ModuleGridViewModel otherWindow{otherGrid, ModuleGridViewModel::Window{}};
    // The delegate under test, set by the constructor to lane 0, position 1.
    ModuleOrLaneDropDelegate chorus;
};

// Only this window's own module or lane keys pass. Another window's keys fail, a bare module drag
// type fails, and this window's key paired with an unrelated type fails. The delegate therefore
// needs a drag type together with this window's key.
TEST_F(ModuleOrLaneDropDelegateTest, ItTakesModulesAndLanesOfItsOwnWindowOnly) {
    EXPECT_TRUE(chorus.validate(viewModel.moduleDragKeys()));
    EXPECT_TRUE(chorus.validate(viewModel.laneDragKeys()));
    EXPECT_FALSE(chorus.validate(otherWindow.moduleDragKeys()));
    EXPECT_FALSE(chorus.validate({ModuleGridViewModel::moduleDragType()}));
    EXPECT_FALSE(chorus.validate({viewModel.windowDragKey(), "text/plain"}));
}

// The hint sits at 1.0 while nothing hovers. Entering with an admitted module drag writes the
// place {0, 1} as the target and dims the hint to 0.5. Exiting clears the target and restores 1.0.
TEST_F(ModuleOrLaneDropDelegateTest, AModuleDragOverThePlaceDimsItWhenItsLaneAdmitsTheModule) {
    viewModel.beginModuleDrag(0, 0); // the Reverb
    EXPECT_DOUBLE_EQ(chorus.dropHintOpacity(), 1.0);
    chorus.entered(viewModel.moduleDragKeys());
    EXPECT_EQ(paths().target(), (ModulePath{0, 1}));
    EXPECT_DOUBLE_EQ(chorus.dropHintOpacity(), 0.5);
    chorus.exited(viewModel.moduleDragKeys());
    EXPECT_EQ(paths().target(), std::nullopt);
    EXPECT_DOUBLE_EQ(chorus.dropHintOpacity(), 1.0);

    // A MIDI module over an Audio lane leaves the hint undimmed, and perform refuses it. Lane 0
    // still holds its 2 modules.
    viewModel.beginModuleDrag(1, 0); // the Arpeggiator
    chorus.entered(viewModel.moduleDragKeys());
    EXPECT_DOUBLE_EQ(chorus.dropHintOpacity(), 1.0) << "an Audio lane refuses it";
    EXPECT_FALSE(chorus.perform(viewModel.moduleDragKeys()));
    EXPECT_EQ(grid.lanes().lanes[0].modules.size(), 2u);

    // Dragging the Chorus over its own place still dims the hint because the lane admits it.
    // Perform still returns false.
    viewModel.beginModuleDrag(0, 1); // the Chorus itself
    chorus.entered(viewModel.moduleDragKeys());
    EXPECT_DOUBLE_EQ(chorus.dropHintOpacity(), 0.5) << "its own place: its lane admits it";
    EXPECT_FALSE(chorus.perform(viewModel.moduleDragKeys())) << "a drop on itself moves nothing";
}

// The drag was begun in this window, but the keys come from the other one. Entering writes no
// target. Even with a target set by hand, perform refuses, and the Reverb stays first in lane 0.
TEST_F(ModuleOrLaneDropDelegateTest, ADropOfAnotherWindowsDragChangesNothing) {
    viewModel.beginModuleDrag(0, 0);
    chorus.entered(otherWindow.moduleDragKeys());
    EXPECT_EQ(paths().target(), std::nullopt);
    paths().setTarget(ModulePath{0, 1});
    EXPECT_FALSE(chorus.perform(otherWindow.moduleDragKeys()))
        << "it would move what this window dragged last";
    EXPECT_EQ(grid.lanes().lanes[0].modules[0]->info().type(), ModuleType::reverb);
}

// Dropping the Reverb (0, 0) on the Chorus's place (0, 1) leaves the Reverb at index 1, so the
// Chorus is now at 0. Perform also clears the module target. processEvents lets the move settle
// before the lane drag begins.
TEST_F(ModuleOrLaneDropDelegateTest, AModuleDropMovesItAndALaneItemMovesTheLane) {
    const auto reverb = grid.lanes().lanes[0].modules[0];
    viewModel.beginModuleDrag(0, 0);
    chorus.entered(viewModel.moduleDragKeys());
    EXPECT_TRUE(chorus.perform(viewModel.moduleDragKeys()));
    EXPECT_EQ(grid.lanes().lanes[0].modules[1], reverb);
    EXPECT_EQ(paths().target(), std::nullopt);
    QCoreApplication::processEvents();

    // Dragging lane 1 over a place in lane 0 writes lane target 0 and leaves the module target
    // empty. Exit clears the lane target, so it is entered again before perform. After perform,
    // lane 0 is the MIDI lane.
    viewModel.beginLaneDrag(1);
    chorus.entered(viewModel.laneDragKeys());
    EXPECT_EQ(viewModel.laneDragDropPaths()->target(), 0);
    EXPECT_EQ(paths().target(), std::nullopt) << "a lane item leaves the module drag alone";
    chorus.exited(viewModel.laneDragKeys());
    EXPECT_EQ(viewModel.laneDragDropPaths()->target(), std::nullopt);
    chorus.entered(viewModel.laneDragKeys());
    EXPECT_TRUE(chorus.perform(viewModel.laneDragKeys()));
    EXPECT_EQ(grid.lanes().lanes[0].type, ModuleLaneType::midi);
}

} // namespace
} // namespace vemo

namespace vemo {
namespace {

/// The lane form over lanes Audio (Reverb), MIDI (Arpeggiator) and an empty Audio lane.
TEST(ModuleOrLaneDropDelegateLaneForm, AnEmptyLaneTakesAdmittedModulesAndEveryLaneTakesLanes) {
    // The three lanes are appended, each inserted at the current lane count, giving Audio, MIDI,
    // Audio.
    auto unit = std::make_shared<test::TestUnit>(componentType(VemoAudioUnitType::audioEffect));
    ModuleGrid grid{WeakAudioUnit(unit), VemoAudioUnitType::audioEffect, false};
    ModuleGridViewModel viewModel{grid, ModuleGridViewModel::Window{}};
    for (const ModuleLaneType type :
         {ModuleLaneType::audio, ModuleLaneType::midi, ModuleLaneType::audio})
        grid.insertLane(type, grid.lanes().lanes.size());
    grid.addModule(ModuleType::reverb, 0);
    grid.addModule(ModuleType::arpeggiator, 1);
    QCoreApplication::processEvents();
    // Two lane-form delegates over the same view model. One is on empty lane 2 and is marked
    // empty. The other is on lane 0, which holds the Reverb, and is never marked empty.
    ModuleOrLaneDropDelegate empty;
    empty.setModuleGrid(&viewModel);
    empty.setLaneForm(true);
    empty.setLane(2);
    empty.setLaneEmpty(true);
    ModuleOrLaneDropDelegate full;
    full.setModuleGrid(&viewModel);
    full.setLaneForm(true);
    full.setLane(0);

    // A refused module still writes emptyLaneTarget 2, but the lane stays at opacity 1.0 and
    // perform fails. Lane 1 keeps its Arpeggiator.
    viewModel.beginModuleDrag(1, 0); // the Arpeggiator: refused by an Audio lane
    empty.entered(viewModel.moduleDragKeys());
    EXPECT_EQ(viewModel.moduleDragDropPaths()->emptyLaneTarget(), 2);
    EXPECT_DOUBLE_EQ(empty.laneOpacity(), 1.0);
    EXPECT_FALSE(empty.perform(viewModel.moduleDragKeys()));
    EXPECT_EQ(grid.lanes().lanes[1].modules.size(), 1u);

    // Over a lane that holds modules, the lane form writes no empty-lane target and refuses the
    // drop.
    viewModel.beginModuleDrag(0, 0); // the Reverb
    full.entered(viewModel.moduleDragKeys());
    EXPECT_EQ(viewModel.moduleDragDropPaths()->emptyLaneTarget(), std::nullopt)
        << "a lane with modules leaves module drops to its modules";
    EXPECT_FALSE(full.perform(viewModel.moduleDragKeys()));
    // A module drag type paired with a key that is not this window's leaves the empty lane
    // undimmed.
    empty.entered({ModuleGridViewModel::moduleDragType(), "application/x-other-window"});
    EXPECT_DOUBLE_EQ(empty.laneOpacity(), 1.0) << "another window's drag";
    // In lane form only the lane opacity dims to 0.5. The drop hint stays at 1.0.
    empty.entered(viewModel.moduleDragKeys());
    EXPECT_DOUBLE_EQ(empty.laneOpacity(), 0.5);
    EXPECT_DOUBLE_EQ(empty.dropHintOpacity(), 1.0);
    empty.exited(viewModel.moduleDragKeys());
    EXPECT_DOUBLE_EQ(empty.laneOpacity(), 1.0);
    // Entered again because exit cleared the state. The Reverb leaves lane 0 for lane 2, and the
    // lanes are checked only after processEvents runs.
    empty.entered(viewModel.moduleDragKeys());
    EXPECT_TRUE(empty.perform(viewModel.moduleDragKeys()));
    QCoreApplication::processEvents();
    EXPECT_TRUE(grid.lanes().lanes[0].modules.empty());
    ASSERT_EQ(grid.lanes().lanes[2].modules.size(), 1u);
    EXPECT_EQ(grid.lanes().lanes[2].modules[0]->info().type(), ModuleType::reverb);

    // Dragging lane 1 dims the lane form of lane 0, and exit restores it. Moving the delegate to
    // lane 1 makes it the dragged lane's own place, where perform refuses and lane 1 stays MIDI.
    viewModel.beginLaneDrag(1);
    full.entered(viewModel.laneDragKeys());
    EXPECT_DOUBLE_EQ(full.laneOpacity(), 0.5);
    full.exited(viewModel.laneDragKeys());
    EXPECT_DOUBLE_EQ(full.laneOpacity(), 1.0);
    full.setLane(1);
    full.entered(viewModel.laneDragKeys());
    EXPECT_FALSE(full.perform(viewModel.laneDragKeys())) << "a lane dropped on itself";
    EXPECT_EQ(grid.lanes().lanes[1].type, ModuleLaneType::midi);
}

} // namespace
} // namespace vemo
