// The window's model of the lanes: lane view models rebuilt after every grid change with their
// type indices, routing choices and names; the lab modules and perform slots it keeps current;
// and the parameter tree snapshot of the modulation target pickers.

#include "VemoLibrary/grid/ModuleGridViewModel.h"
#include "VemoLibrary/grid/LaneViewModel.h"
#include "VemoLibrary/grid/ModuleGrid.h"
#include "VemoLibrary/grid/ParameterTreeViewModel.h"
#include "VemoLibrary/grid/PolyphonyViewModel.h"
#include "VemoLibrary/model/VemoAudioUnitType.h"
#include "VemoLibrary/model/VemoModule.h"
#include "platform/audiounit/model/AUParameterTree.h"
#include "tests/grid/TestUnit.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <set>
#include <vector>

namespace vemo {
namespace {

using test::TestUnit;

// The Window hooks record what the view model tells the window: each lab type set, the count of
// perform refreshes, and each view model whose modulator links changed. Tests then compare these
// against the grid changes they made.
class ModuleGridViewModelTest : public ::testing::Test {
protected:
    /// A grid for a unit of that kind and its view model with recording hooks.
    void make(VemoAudioUnitType type = VemoAudioUnitType::instrument, bool isApp = false,
              ModuleViewModelFactory factory = {}) {
        // The view model is built on `*grid`, so it goes first, before `make` replaces the grid
        // when a test calls it a second time.
        viewModel.reset();
        grid.reset();
        unit = std::make_shared<TestUnit>(componentType(type));
        // The grid gets only a weak handle, so the fixture's shared pointer keeps the unit alive.
        grid = std::make_unique<ModuleGrid>(WeakAudioUnit(unit), type, isApp);
        ModuleGridViewModel::Window window;
        window.makeModuleViewModel = std::move(factory);
        window.setUsedLabModuleTypes = [this](std::set<ModuleType> types) {
            labTypes.push_back(std::move(types));
        };
        window.refreshPerformItems = [this] { ++performRefreshes; };
        window.modulatorLinksDidChange = [this](QObject* viewModel) {
            modulatorViewModels.push_back(viewModel);
        };
        viewModel = std::make_unique<ModuleGridViewModel>(*grid, std::move(window));
        // Lets queued events run so the first build is done before the test reads the view model;
        // the tests spin the same way after each grid change.
        spin();
    }

    static void spin() { QCoreApplication::processEvents(); }

    // Dereferences the view model's pointer for that lane; the pointer is replaced whenever the
    // lanes are rebuilt.
    LaneViewModel& lane(std::size_t index) const { return *viewModel->lanes().at(index); }

    std::shared_ptr<TestUnit> unit;
    std::unique_ptr<ModuleGrid> grid;
    std::unique_ptr<ModuleGridViewModel> viewModel;
    std::vector<std::set<ModuleType>> labTypes;
    int performRefreshes = 0;
    std::vector<QObject*> modulatorViewModels;
};

TEST_F(ModuleGridViewModelTest,
       EveryGridChangeRebuildsTheLanesWithTheirTypeIndicesAndTellsTheWindow) {
    make();
    EXPECT_TRUE(viewModel->lanes().empty()) << "an empty grid";
    ASSERT_EQ(labTypes.size(), 1u) << "the first build comes with the grid's announcement";
    EXPECT_EQ(performRefreshes, 1);

    QSignalSpy lanesChanged(viewModel.get(), &ModuleGridViewModel::lanesChanged);
    // Each lane is appended at the current end, giving audio, midi, audio, audio.
    for (const ModuleLaneType type : {ModuleLaneType::audio, ModuleLaneType::midi,
                                      ModuleLaneType::audio, ModuleLaneType::audio})
        grid->insertLane(type, grid->lanes().lanes.size());
    grid->addModule(ModuleType::reverb, 0);
    grid->addModule(ModuleType::reverb, 2);
    spin();

    ASSERT_EQ(viewModel->lanes().size(), 4u);
    // The type index counts earlier lanes of the same type, and the name shows it plus one: the
    // third lane is the second audio lane, so index 1 and "Audio 2".
    const struct {
        int typeIndex;
        const char* name;
    } expected[] = {{0, "Audio 1"}, {0, "MIDI 1"}, {1, "Audio 2"}, {2, "Audio 3"}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(lane(i).laneIndex(), static_cast<int>(i));
        EXPECT_EQ(lane(i).typeIndex(), expected[i].typeIndex) << i;
        EXPECT_EQ(lane(i).displayName(), expected[i].name) << i;
    }
    // Lane 2 got the second Reverb; it holds the module, but with no factory no editor view model
    // is made.
    EXPECT_EQ(lane(2).laneModules().size(), 1u);
    EXPECT_TRUE(lane(2).modules().isEmpty()) << "no editors without a factory";
    EXPECT_GE(lanesChanged.count(), 1);
    EXPECT_EQ(labTypes.back(), std::set<ModuleType>{ModuleType::reverb})
        << "two Reverbs are one lab type";
    // Each announcement of lab types comes with one perform refresh.
    EXPECT_EQ(performRefreshes, static_cast<int>(labTypes.size()));
    ASSERT_NE(viewModel->parameterTree(), nullptr);
    // One parameter tree entry per module, so two Reverbs give two entries although they are one
    // lab type.
    EXPECT_EQ(viewModel->parameterTree()->modules().size(), 2u);

    // Lane 0's Reverb goes first; lane 2's is then still found at lanes[2].modules[0].
    grid->removeModule(*grid->lanes().lanes[0].modules[0]);
    grid->removeModule(*grid->lanes().lanes[2].modules[0]);
    spin();
    EXPECT_TRUE(labTypes.back().empty()) << "the last lab module went";
}

TEST_F(ModuleGridViewModelTest, RoutingAndExpansionReachTheLaneViewModelsWithoutARebuild) {
    make();
    grid->insertLane(ModuleLaneType::instrument, 0);
    spin();
    LaneViewModel* first = viewModel->lanes().at(0);
    QSignalSpy inputChanged(first, &LaneViewModel::inputChanged);

    // Input choices are "No Input", the external inputs, then the buses from 0, so the external
    // count plus 2 is bus index 1.
    first->setSelectedInputIndex(first->externalInputCount() + 2); // Bus 1
    spin();
    // The same pointer shows that the lane view model was updated in place and not rebuilt.
    EXPECT_EQ(viewModel->lanes().at(0), first) << "a routing change rebuilds nothing";
    EXPECT_EQ(grid->lanes().lanes[0].input, (LaneRouting{LaneRoutingType::bus, 1}));
    EXPECT_EQ(first->input(), (LaneRouting{LaneRoutingType::bus, 1}));
    EXPECT_EQ(inputChanged.count(), 1);

    // New lanes start expanded, so one toggle collapses the lane, and the grid records it.
    first->toggleExpanded();
    EXPECT_FALSE(first->isExpanded());
    EXPECT_FALSE(grid->lanes().lanes[0].isExpanded) << "the grid keeps the lane's state";
    // A grid-wide change reaches the same object after a spin.
    grid->setAllLanesExpanded(true);
    spin();
    EXPECT_TRUE(first->isExpanded());
}

TEST_F(ModuleGridViewModelTest, RoutingChoicesFollowTheUnitsExternalBusesAndCables) {
    // The application's instrument: one MIDI cable in, none out, one audio output.
    make(VemoAudioUnitType::instrument, true);
    grid->insertLane(ModuleLaneType::instrument, 0);
    spin();
    // One MIDI cable in gives one external input choice, followed by four buses.
    EXPECT_EQ(lane(0).inputNames(), (QStringList{"No Input", "MIDI In 1", "MIDI Bus 1",
                                                 "MIDI Bus 2", "MIDI Bus 3", "MIDI Bus 4"}));
    EXPECT_EQ(lane(0).outputNames(), (QStringList{"No Output", "Audio Out 1", "Audio Bus 1",
                                                  "Audio Bus 2", "Audio Bus 3", "Audio Bus 4"}));
    EXPECT_EQ(lane(0).inputSelectorTitle(), "In");
    EXPECT_EQ(lane(0).outputSelectorTitle(), "Out");

    // The plug-in's instrument: four MIDI cables each way.
    make(VemoAudioUnitType::instrument, false);
    grid->insertLane(ModuleLaneType::midi, 0);
    // Set on the grid before the spin, so the new lane view model must read it.
    grid->setLaneOutput({LaneRoutingType::bus, 2}, 0);
    spin();
    LaneViewModel& midi = lane(0);
    EXPECT_EQ(midi.externalOutputCount(), 4);
    // Output index is 1 + 4 external outputs + bus 2 = 7, named "MIDI Bus 3".
    EXPECT_EQ(midi.selectedOutputIndex(), 7);
    EXPECT_EQ(midi.outputNames().at(7), "MIDI Bus 3");
    EXPECT_TRUE(midi.debugDescription().endsWith("\noutput: MIDI Bus 3"));

    // Positions map back through the same layout: 4 is external 3 (1 + 3), 5 is bus 0, 0 is off.
    const struct {
        int position;
        LaneRouting routing;
    } choices[] = {
        {4, {LaneRoutingType::external, 3}},
        {5, {LaneRoutingType::bus, 0}},
        {0, {LaneRoutingType::off, 0}},
    };
    for (const auto& choice : choices) {
        midi.setSelectedOutputIndex(choice.position);
        EXPECT_EQ(grid->lanes().lanes[0].output, choice.routing) << choice.position;
    }
    // Buses take positions 5 to 8, so 9 is out of range and the routing stays off.
    midi.setSelectedOutputIndex(9);
    EXPECT_EQ(grid->lanes().lanes[0].output, (LaneRouting{LaneRoutingType::off, 0}))
        << "a place past the choices changes nothing";
    // Off always maps to position 0, whatever its index.
    EXPECT_EQ(LaneViewModel::position({LaneRoutingType::off, 3}, 4), 0);
}

TEST_F(ModuleGridViewModelTest, TheFactoryMakesEachModulesViewModelAndHearsItsModulatorsLinks) {
    std::vector<ModuleLaneType> laneTypes;
    make(VemoAudioUnitType::instrument, false,
         [&](const std::shared_ptr<VemoModule>& module, ModuleLaneType laneType, ModuleGrid&,
             ParameterTreeViewModel&, QObject* parent) -> QObject* {
             laneTypes.push_back(laneType);
             auto* made = new QObject(parent);
             made->setObjectName(module->info().displayName());
             return made;
         });
    grid->insertLane(ModuleLaneType::instrument, 0);
    // The second argument is the lane, so the LFO comes first and the oscillator after it in lane
    // 0.
    const auto lfo = grid->addModule(ModuleType::lfo, 0);
    const auto oscillator = grid->addModule(ModuleType::vaOscillator, 0);
    spin();
    ASSERT_EQ(lane(0).modules().size(), 2);
    EXPECT_EQ(lane(0).modules().at(0)->objectName(), lfo->info().displayName());
    EXPECT_EQ(laneTypes.back(), ModuleLaneType::instrument);

    // Cleared so that only notifications caused by the link below are counted.
    modulatorViewModels.clear();
    grid->modulationLinks().setLink(0, lfo, {oscillator, ParameterIndex{1}});
    spin();
    ASSERT_EQ(modulatorViewModels.size(), 1u) << "the modulator's view model alone hears it";
    // The LFO's editor is the first in the lane, so only the modulator's editor is told.
    EXPECT_EQ(modulatorViewModels[0], lane(0).modules().at(0));
}

// A group whose parameters have identifiers and names suffixed 0, 1, and so on, consecutive
// addresses from `first`, and a 0 to 1 range.
std::shared_ptr<AUParameterNode> group(const QString& identifier, const QString& name,
                                       AUParameterAddress first, int parameterCount) {
    std::vector<std::shared_ptr<AUParameterNode>> parameters;
    for (int i = 0; i < parameterCount; ++i)
        parameters.push_back(AUParameterTree::createParameter(
            identifier + QString::number(i), name + QString::number(i), first + i, 0, 1,
            AudioUnitParameterUnit::generic, std::nullopt, 0, std::nullopt));
    return AUParameterTree::createGroup(identifier, name, std::move(parameters));
}

TEST(ParameterTreeViewModelTest, ModulesSortByPlainTextOrderWithoutTheReservedGroup) {
    const auto tree = AUParameterTree::createTree({
        group("LFO", "LFO", 1ULL << 32, 2),
        group("Env", "Env", 2ULL << 32, 1),
        group("__reserved__", "Reserved", 9ULL << 32, 3),
        group("arp", "arp", 3ULL << 32, 1),
        group("Env2", "Env", 4ULL << 32, 1),
    });
    // Case-sensitive order puts "Env" and "LFO" before "arp"; the group named "Reserved" is left
    // out.
    const ParameterTreeViewModel snapshot(tree);
    std::vector<QString> names;
    for (const auto& module : snapshot.modules()) names.push_back(module.name);
    EXPECT_EQ(names, (std::vector<QString>{"Env", "Env", "LFO", "arp"}))
        << "upper case first; equal names keep the tree's order";
    // The second "Env" is the Env2 group, whose only address is 4 << 32.
    EXPECT_EQ(snapshot.modules()[1].parameters.at(0).address, 4ULL << 32);
    EXPECT_EQ(snapshot.modules()[2].parameters.at(1).name, "LFO1");

    using Path = ParameterTreeViewModel::IndexPath;
    // The first path index counts from one: Path{3,1} picks the third entry, LFO, and its second
    // parameter, (1 << 32) + 1. Index 0 is no target, and 5 is past the four entries.
    EXPECT_EQ(snapshot.parameterAddress(ParameterTreeViewModel::noTargetIndexPath), std::nullopt);
    EXPECT_EQ(snapshot.parameterAddress(Path{0, 5}), std::nullopt);
    EXPECT_EQ(snapshot.parameterAddress(Path{3, 1}), (1ULL << 32) + 1);
    EXPECT_EQ(snapshot.parameterAddress(Path{5, 0}), std::nullopt) << "past the list";

    const ParameterTreeViewModel reservedOnly(
        AUParameterTree::createTree({group("__reserved__", "Reserved", 1, 4)}));
    EXPECT_TRUE(reservedOnly.modules().empty());
    EXPECT_TRUE(ParameterTreeViewModel(nullptr).modules().empty());
}

TEST_F(ModuleGridViewModelTest, AModulatorsEntryListsItsEightIntensities) {
    // An audio effect is not needed; the default instrument unit hosts the LFO.
    make();
    grid->insertLane(ModuleLaneType::instrument, 0);
    grid->addModule(ModuleType::lfo, 0);
    spin();
    const auto& modules = viewModel->parameterTree()->modules();
    ASSERT_EQ(modules.size(), 1u);
    QStringList names;
    for (const auto& parameter : modules[0].parameters) names.append(parameter.name);
    for (int n = 1; n <= 8; ++n)
        EXPECT_TRUE(names.contains(QStringLiteral("Intensity %1").arg(n))) << n;
}

// Every grid change makes the lanes anew: each starts its strip where the lane that held the
// same modules left it (after an edit in it, a move, a lane inserted before it), and the lane
// that received the one module a change brought in (added, inserted, duplicated, replacing
// another) names it to be shown; a preset load brings many and names none.
TEST_F(ModuleGridViewModelTest, ALaneMadeAnewKeepsItsStripsPlaceAndNamesTheModuleTheChangeBrought) {
    // Lane 0 gets Reverb, Chorus and Flanger in order; lane 1 gets a Phaser.
    make(VemoAudioUnitType::audioEffect);
    grid->insertLane(ModuleLaneType::audio, 0);
    grid->insertLane(ModuleLaneType::audio, 1);
    for (const ModuleType type : {ModuleType::reverb, ModuleType::chorus, ModuleType::flanger})
        grid->addModule(type, 0);
    grid->addModule(ModuleType::phaser, 1);
    spin();
    struct Strip {
        double offset;
        int revealed;
    };
    const auto expectStrips = [this](std::initializer_list<Strip> strips, const char* after) {
        ASSERT_EQ(viewModel->lanes().size(), strips.size()) << after;
        std::size_t i = 0;
        for (const Strip& strip : strips) {
            EXPECT_DOUBLE_EQ(lane(i).stripOffset(), strip.offset) << after << ", lane " << i;
            EXPECT_EQ(lane(i).revealedModule(), strip.revealed) << after << ", lane " << i;
            ++i;
        }
    };
    lane(0).setStripOffset(300);
    lane(1).setStripOffset(40);
    // NaN is ignored; the next expectation still finds 40.
    lane(1).setStripOffset(std::numeric_limits<double>::quiet_NaN());

    // Appended at index 3 of lane 0, so lane 0 reveals 3 and lane 1 reveals nothing.
    grid->addModule(ModuleType::volume, 0);
    spin();
    expectStrips({{300, 3}, {40, -1}}, "a module added to lane 0");

    lane(0).forgetRevealedModule(); // its strip was scrolled
    // Lane 1 now reveals its new first module, and lane 0's reveal stays cleared.
    grid->insertModule(ModuleType::digitalDelay, ModulePath{1, 0});
    spin();
    expectStrips({{300, -1}, {40, 0}}, "one inserted first in lane 1");

    // Strip state follows the lane's modules, so the two lanes swap offset and reveal.
    grid->moveLane(1, 0);
    spin();
    expectStrips({{40, 0}, {300, -1}}, "the lanes swapped");

    grid->insertLane(ModuleLaneType::audio, 0);
    spin();
    expectStrips({{0, -1}, {40, 0}, {300, -1}}, "an empty lane inserted first");

    // Replace: removed and inserted in one turn, each change announced.
    const std::optional<ModulePath> replaced =
        grid->removeModule(*grid->lanes().lanes[2].modules[1]);
    ASSERT_TRUE(replaced);
    grid->insertModule(ModuleType::phaser, *replaced);
    spin();
    expectStrips({{0, -1}, {40, -1}, {300, 1}}, "the Chorus replaced");

    // The copy lands after the Delay, at index 1, and only lane 1 reveals it.
    grid->duplicateModule(*grid->lanes().lanes[1].modules[0]);
    spin();
    expectStrips({{0, -1}, {40, 1}, {300, -1}}, "the Delay duplicated");

    // A removal brings no module in, so every reveal stays as it was.
    grid->removeModule(*grid->lanes().lanes[2].modules[0]);
    spin();
    expectStrips({{0, -1}, {40, 1}, {300, -1}}, "a module removed elsewhere");

    QVariantMap state;
    grid->saveState(state);
    grid->loadState(state);
    spin();
    // No module survives a load, so no strip finds its old place and all restart at 0.
    expectStrips({{0, -1}, {0, -1}, {0, -1}}, "a preset load: every module new");
}

} // namespace
} // namespace vemo
