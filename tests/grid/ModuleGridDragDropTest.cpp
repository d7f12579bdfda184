// Drag and drop of modules and lanes in the grid's view model: the shared drag state, which
// lanes a dragged module may enter, and what a drop does to the model, the engine and the tree.

#include "VemoLibrary/grid/LaneViewModel.h"
#include "VemoLibrary/grid/ModuleGrid.h"
#include "VemoLibrary/grid/ModuleGridViewModel.h"
#include "VemoLibrary/model/VemoModule.h"
#include "tests/grid/EngineMirror.h"
#include "tests/grid/TestUnit.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vemo {
namespace {

using test::TestUnit;

// Fixture with three lanes (Audio, MIDI, Audio) and one view model over them. Its tests go through
// the view model's module and lane drag-drop paths.
class ModuleGridDragDropTest : public ::testing::Test {
protected:
    /// Lanes Audio, MIDI, Audio: lane 0 Reverb, Chorus, Level; lane 1 Arpeggiator, LFO;
    /// lane 2 empty.
    ModuleGridDragDropTest() {
        // `unit` is set by its default member initializer before this constructor body runs, so
        // the grid is handed a weak reference to a live unit.
        grid = std::make_unique<ModuleGrid>(WeakAudioUnit(unit), VemoAudioUnitType::audioEffect,
                                            false);
        viewModel = std::make_unique<ModuleGridViewModel>(*grid, ModuleGridViewModel::Window{});
        grid->insertLane(ModuleLaneType::audio, 0);
        grid->insertLane(ModuleLaneType::midi, 1);
        grid->insertLane(ModuleLaneType::audio, 2);
        for (const ModuleType type : {ModuleType::reverb, ModuleType::chorus, ModuleType::level})
            grid->addModule(type, 0);
        grid->addModule(ModuleType::arpeggiator, 1);
        grid->addModule(ModuleType::lfo, 1);
        // Delivers anything the setup edits queued, so each test starts with no pending notices of
        // its own.
        spin();
    }

    static void spin() { QCoreApplication::processEvents(); }

    // `at()` throws on a bad lane index, so a wrong index fails the test instead of reading out of
    // range.
    std::vector<ModuleType> laneTypes(std::size_t lane) const {
        std::vector<ModuleType> types;
        for (const auto& module : grid->lanes().lanes.at(lane).modules)
            types.push_back(module->info().type());
        return types;
    }
    ModuleDragDropPaths& modulePaths() const { return *viewModel->moduleDragDropPaths(); }
    LaneDragDropPaths& lanePaths() const { return *viewModel->laneDragDropPaths(); }

    // The grid holds the unit only through `WeakAudioUnit`; this shared pointer keeps the unit
    // alive for the whole test.
    std::shared_ptr<TestUnit> unit =
        std::make_shared<TestUnit>(componentType(VemoAudioUnitType::audioEffect));
    std::unique_ptr<ModuleGrid> grid;
    std::unique_ptr<ModuleGridViewModel> viewModel;
};

TEST_F(ModuleGridDragDropTest, ASourceEqualToTheTargetClearsTheTarget) {
    // Setting a source that differs from the target leaves the target alone. Setting a source
    // equal to the target clears it.
    modulePaths().setTarget(ModulePath{0, 1});
    modulePaths().setSource(ModulePath{0, 2});
    EXPECT_EQ(modulePaths().target(), (ModulePath{0, 1})) << "another path stays";
    modulePaths().setSource(ModulePath{0, 1});
    EXPECT_EQ(modulePaths().target(), std::nullopt);
    modulePaths().setSource(std::nullopt);
    EXPECT_EQ(modulePaths().target(), std::nullopt) << "two empty values count as equal";

    lanePaths().setTarget(2);
    lanePaths().setSource(1);
    EXPECT_EQ(lanePaths().target(), 2);
    // Beginning a lane drag on lane 2 sets the source to 2. Since the target was 2, the target is
    // cleared.
    viewModel->beginLaneDrag(2);
    EXPECT_EQ(lanePaths().target(), std::nullopt);
    EXPECT_EQ(lanePaths().source(), 2);
}

TEST_F(ModuleGridDragDropTest, AModuleMayEnterOnlyLanesThatAdmitItsType) {
    const struct {
        ModulePath source;
        int64_t lane;
        bool allowed;
    } cases[] = {
        {{0, 0}, 0, true},  // its own lane
        {{0, 0}, 2, true},  // another Audio lane
        {{0, 0}, 1, false}, // a Reverb in a MIDI lane
        {{1, 0}, 0, false}, // an Arpeggiator in an Audio lane
        {{1, 1}, 0, true},  // an LFO goes anywhere
        {{0, 3}, 0, false}, // past the lane's modules
        {{3, 0}, 0, false}, // past the lanes
        {{0, 0}, 3, false}, {{0, -1}, 0, false}, {{-1, 0}, 0, false}, {{0, 0}, -1, false},
    };
    // Each case is a source path and a lane, with the answer `canDropModule` must give. Paths and
    // lanes past either end or below zero are refused. Path (1, 1) is the LFO, which every lane
    // admits.
    for (const auto& c : cases)
        EXPECT_EQ(viewModel->canDropModule(c.source, c.lane), c.allowed)
            << "(" << c.source.lane << ", " << c.source.position << ") to lane " << c.lane;
}

TEST_F(ModuleGridDragDropTest, AStalePathIsRefusedOnceTheLanesAreRebuilt) {
    ASSERT_TRUE(viewModel->canDropModule(ModulePath{0, 2}, 2));
    // Lane 0 keeps two modules, so path (0, 2) now points past its end. The spin lets the view
    // model pick up the change before the path is checked again.
    grid->removeModule(*grid->lanes().lanes[0].modules[2]);
    spin();
    EXPECT_FALSE(viewModel->canDropModule(ModulePath{0, 2}, 2));
}

TEST_F(ModuleGridDragDropTest, ARefusedDropChangesNothingAndResetsTheTargets) {
    const struct {
        const char* what;
        std::optional<ModulePath> source;
        std::optional<ModulePath> target;
        std::optional<int64_t> emptyLane;
    } cases[] = {
        {"no source", std::nullopt, ModulePath{0, 1}, std::nullopt},
        {"its own place", ModulePath{0, 1}, ModulePath{0, 1}, std::nullopt},
        {"a lane that refuses the type", ModulePath{0, 0}, ModulePath{1, 0}, std::nullopt},
        {"an empty lane that refuses the type", ModulePath{1, 0}, std::nullopt, 2},
        {"nothing under the drag", ModulePath{0, 0}, std::nullopt, std::nullopt},
        {"a stale source", ModulePath{0, 7}, ModulePath{0, 0}, std::nullopt},
    };
    for (const auto& c : cases) {
        // The source is set before the target, so in the "its own place" case the target stays
        // equal to the source instead of being cleared. The drop itself then has to refuse it.
        modulePaths().setSource(c.source);
        modulePaths().setTarget(c.target);
        modulePaths().setEmptyLaneTarget(c.emptyLane);
        // A lane target is set in every case, to show that a refused module drop clears the lane
        // target as well.
        lanePaths().setTarget(1);
        // Made after the setup, so it counts only what the drop and the spin that follows it emit.
        QSignalSpy treeChanges(viewModel.get(), &ModuleGridViewModel::lanesChanged);
        EXPECT_FALSE(viewModel->performModuleDrop()) << c.what;
        spin();
        EXPECT_EQ(treeChanges.count(), 0) << c.what;
        EXPECT_EQ(laneTypes(0),
                  (std::vector{ModuleType::reverb, ModuleType::chorus, ModuleType::level}))
            << c.what;
        EXPECT_EQ(modulePaths().target(), std::nullopt) << c.what;
        EXPECT_EQ(modulePaths().emptyLaneTarget(), std::nullopt) << c.what;
        EXPECT_EQ(lanePaths().target(), std::nullopt) << c.what;
        EXPECT_EQ(modulePaths().source(), c.source) << c.what << ": the source stays";
    }
}

TEST_F(ModuleGridDragDropTest, AnAllowedDropMovesTheModuleWithItsKernelLinksAndValues) {
    const auto reverb = grid->lanes().lanes[0].modules[0];
    const auto lfo = grid->lanes().lanes[1].modules[1];
    // The LFO is linked to the reverb's parameter 1, and that parameter is given a value other
    // than its default. The move must carry both along.
    grid->modulationLinks().setLink(0, lfo, {reverb, ParameterIndex{1}});
    reverb->parameterGroup()->allParameters().at(1)->setValue(0.25f);
    spin();

    viewModel->beginModuleDrag(0, 0);
    modulePaths().setTarget(ModulePath{0, 2});
    lanePaths().setSource(1);
    EXPECT_TRUE(viewModel->performModuleDrop());
    // From (0, 0) onto (0, 2), the reverb ends at position 2 and chorus and level shift forward.
    EXPECT_EQ(laneTypes(0),
              (std::vector{ModuleType::chorus, ModuleType::level, ModuleType::reverb}))
        << "dropped on a module further away, it takes that module's place";
    EXPECT_EQ(modulePaths().target(), std::nullopt);
    EXPECT_EQ(modulePaths().source(), (ModulePath{0, 0})) << "both sources are kept";
    EXPECT_EQ(lanePaths().source(), 1);
    test::expectEngineMirrorsModel(*grid, *unit->kernel());
    EXPECT_EQ(grid->lanes().lanes[0].modules[2], reverb) << "the same module, same address";
    EXPECT_FLOAT_EQ(reverb->parameterGroup()->allParameters().at(1)->value(), 0.25f)
        << "a fresh tree with the module's value";
    const auto targets = grid->modulationLinks().targets(*lfo);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0].module, reverb);

    // Made after the drop, so it sees only the queued emission. Exactly one after the spin means
    // the drop emitted no lane rebuild of its own during the call.
    QSignalSpy lanesChanged(viewModel.get(), &ModuleGridViewModel::lanesChanged);
    spin();
    EXPECT_EQ(lanesChanged.count(), 1) << "the lanes are rebuilt once";

    viewModel->beginModuleDrag(0, 2);
    // An empty-lane target takes the place of a module target when the lane has no modules. Lane 2
    // is an Audio lane, which admits the reverb.
    modulePaths().setEmptyLaneTarget(2);
    EXPECT_TRUE(viewModel->performModuleDrop());
    EXPECT_EQ(laneTypes(2), (std::vector{ModuleType::reverb})) << "into an empty lane";
    test::expectEngineMirrorsModel(*grid, *unit->kernel());
}

TEST_F(ModuleGridDragDropTest, ALaneDropMovesTheLaneWhenSourceAndTargetDiffer) {
    lanePaths().setSource(0);
    lanePaths().setTarget(0);
    // With source and target both lane 0 there is nothing to move, so the drop returns false.
    EXPECT_FALSE(viewModel->performLaneDrop()) << "nothing: the source cleared its own target";
    lanePaths().setTarget(2);
    modulePaths().setTarget(ModulePath{1, 0});
    // Lane 0 moves to index 2, and the MIDI and empty Audio lanes shift up. The drop also clears
    // the module target set just before.
    EXPECT_TRUE(viewModel->performLaneDrop());
    EXPECT_EQ(grid->lanes().lanes[2].type, ModuleLaneType::audio);
    EXPECT_EQ(laneTypes(2),
              (std::vector{ModuleType::reverb, ModuleType::chorus, ModuleType::level}));
    EXPECT_EQ(lanePaths().target(), std::nullopt);
    EXPECT_EQ(modulePaths().target(), std::nullopt);
    EXPECT_EQ(lanePaths().source(), 0);
    test::expectEngineMirrorsModel(*grid, *unit->kernel());
}

TEST_F(ModuleGridDragDropTest, EachWindowHasItsOwnDragKey) {
    ModuleGridViewModel other(*grid, ModuleGridViewModel::Window{});
    // Each view model gets its own key. `isOwnDrag` accepts the key lists this view model
    // produces, and refuses another view model's list and a list holding only the bare module drag
    // type.
    EXPECT_NE(viewModel->windowDragKey(), other.windowDragKey());
    EXPECT_TRUE(viewModel->isOwnDrag(viewModel->moduleDragKeys()));
    EXPECT_TRUE(viewModel->isOwnDrag(viewModel->laneDragKeys()));
    EXPECT_FALSE(viewModel->isOwnDrag(other.moduleDragKeys()));
    EXPECT_FALSE(viewModel->isOwnDrag({ModuleGridViewModel::moduleDragType()}));
    EXPECT_TRUE(viewModel->moduleDragKeys().contains("application/x-com.tovrin.vemo.module"));
    EXPECT_TRUE(viewModel->laneDragKeys().contains("application/x-com.tovrin.vemo.lane"));
}

} // namespace
} // namespace vemo
