/*
 * Tests `ModuleGrid` edits to lanes, modules, routing, polyphony and links. After each edit the
 * tests check that the engine kernel mirrors the model, that the parameter tree is rebuilt or left
 * as it was, and that delegate notices arrive only once the event loop turns. The helpers read
 * lane identifiers and parameter values, and fill a module with values no new module would have,
 * so that copies can be told from fresh ones. Refusals are tested too: the caps of 16 lanes and 64
 * modules, routings the unit lacks, and indices or paths outside the grid. Each refusal must
 * change nothing, allocate no address and send no notice.
 */
#include "VemoLibrary/grid/ModuleGrid.h"
#include "VemoLibrary/grid/PolyphonySettingsDictionary.h"
#include "tests/grid/GridFixture.h"
#include "tests/model/LogCapture.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace vemo {
namespace {

using test::GridFixture;
using T = ModuleType;

// Identifiers in lane order, so that a test can check order and naming in one comparison.
QStringList identifiers(const ModuleLane& lane) {
    QStringList list;
    for (const auto& m : lane.modules) list.append(m->info().identifier());
    return list;
}

/// Sets every parameter of the module's group to a value of its own inside its range, so that
/// a copy can be told from a new module.
void setDistinctValues(const VemoModule& module) {
    const auto parameters = module.parameterGroup()->allParameters();
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const auto& p = parameters[i];
        // `(i * 37) % 11` spreads the indices over 0 to 10, so the fraction lies between 0.15 and
        // 0.85 and never at either end of the range. For example, i = 0 gives 0.15, i = 1 gives 37
        // % 11 = 4 and so 0.43, and i = 2 gives 74 % 11 = 8 and so 0.71.
        const float fraction = 0.15f + 0.7f * static_cast<float>((i * 37) % 11) / 10.0f;
        float value = p->minValue() + (p->maxValue() - p->minValue()) * fraction;
        // A parameter with value strings is rounded so that it lands on a whole index.
        if (p->valueStrings()) value = std::round(value);
        p->setValue(value);
    }
}

std::vector<float> values(const VemoModule& module) {
    std::vector<float> list;
    for (const auto& p : module.parameterGroup()->allParameters()) list.push_back(p->value());
    return list;
}

TEST(ModuleGrid, ANewGridPublishesOnlyTheReservedParametersAndTouchesNothingElse) {
    const auto unit = std::make_shared<test::TestUnit>();
    test::RecordingDelegate delegate;
    ModuleGrid grid(WeakAudioUnit(unit), VemoAudioUnitType::instrument, false);
    grid.setDelegate(&delegate);
    QCoreApplication::processEvents();
    // Read again on each call, because the unit may replace its tree.
    const auto tree = [&] { return unit->parameterTree(); };
    const DSPKernel& engine = *unit->kernel();

    ASSERT_NE(tree(), nullptr);
    ASSERT_EQ(tree()->children().size(), 1u);
    EXPECT_EQ(tree()->children()[0]->identifier(), "__reserved__");
    EXPECT_EQ(tree()->parameters().size(), 512u);
    // The reserved parameters take addresses 1 to 512.
    EXPECT_EQ(tree()->parameters().front()->address(), 1u);
    EXPECT_EQ(tree()->parameters().back()->address(), 512u);

    EXPECT_EQ(grid.polyphonySettings(), newGridPolyphonySettings);
    EXPECT_TRUE(grid.lanes().lanes.empty());
    EXPECT_EQ(grid.addressAllocator().nextAddress(), ModuleAddress{1});
    EXPECT_EQ(grid.routingInfo(), RoutingInfo::make(VemoAudioUnitType::instrument, false));
    // The engine keeps its own start settings until the first load or the polyphony menu.
    EXPECT_EQ(engine.polyphonySettings.polyphony, 1);
    EXPECT_EQ(engine.laneCount(), 0u);
    EXPECT_EQ(delegate.callCount(), 0u);
}

// The engine mirrors the model after every kind of edit, the edits building on each other.
TEST_F(GridFixture, EveryEditMirrorsIntoTheEngine) {
    // Filled in by the steps and read by later ones, so the steps only make sense in table order.
    std::shared_ptr<VemoModule> lfo, filter;
    struct Step {
        const char* what;
        std::function<void()> edit;
        // When true, the step only needs a tree that holds the module groups. When false, the step
        // must keep the very same tree object: lane inserts, routing, links, lane moves and
        // polyphony.
        bool rebuildsTree = true;
    };
    // Trace of lane indices. After the MIDI lane goes in front, the lanes are MIDI 0, Instrument 1
    // and Audio 2. The LFO copy lands right after the LFO. Converting lane 1 to MIDI keeps its
    // LFOs. After both lane duplicates and the first delete, lane 1 holds the LFOs, and deleting
    // it leaves 3 lanes.
    const Step steps[] = {
        {"insert an Instrument lane", [&] { grid->insertLane(ModuleLaneType::instrument, 0); },
         false},
        {"add an oscillator", [&] { grid->addModule(T::vaOscillator, 0); }},
        {"add an LFO", [&] { lfo = grid->addModule(T::lfo, 0); }},
        {"add a filter", [&] { filter = grid->addModule(T::vaFilter, 0); }},
        {"insert an Audio lane after it", [&] { grid->insertLane(ModuleLaneType::audio, 1); },
         false},
        {"fill the Audio lane",
         [&] {
             grid->addModule(T::reverb, 1);
             grid->addModule(T::vaFilter, 1);
             grid->addModule(T::volume, 1);
         }},
        {"insert a MIDI lane in front", [&] { grid->insertLane(ModuleLaneType::midi, 0); }, false},
        {"add an arpeggiator", [&] { grid->addModule(T::arpeggiator, 0); }},
        {"route the Audio lane from bus 1",
         [&] {
             grid->setLaneInput({LaneRoutingType::bus, 1}, 2);
         },
         false},
        {"route the Instrument lane to bus 1",
         [&] {
             grid->setLaneOutput({LaneRoutingType::bus, 1}, 1);
         },
         false},
        {"route the MIDI lane to bus 2",
         [&] {
             grid->setLaneOutput({LaneRoutingType::bus, 2}, 0);
         },
         false},
        {"link the LFO into both lanes",
         [&] {
             link(lfo, filter, 1);
             link(lfo, module(2, 1), 1);
             // Audio lane modules 1 and 2 are its filter and volume. The volume is linked through
             // parameter 0.
             link(lfo, module(2, 2), 0);
         },
         false},
        {"move the MIDI lane to the end", [&] { grid->moveLane(0, 2); }, false},
        {"move it back", [&] { grid->moveLane(2, 0); }, false},
        {"insert a module in front of the reverb",
         [&] {
             grid->insertModule(T::volume, {2, 0});
         }},
        {"insert a module after the last",
         [&] {
             // Lane 2 holds four modules at this point, so position 4 is its end.
             grid->insertModule(T::level, {2, 4});
         }},
        {"duplicate the LFO", [&] { grid->duplicateModule(*lfo); }},
        {"remove the oscillator", [&] { grid->removeModule(*module(1, 0)); }},
        {"move the filter to the Audio lane",
         [&] {
             grid->moveModule({1, 2}, {2, 1});
         }},
        {"swap two modules of a lane",
         [&] {
             grid->moveModule({2, 0}, {2, 1});
         }},
        {"convert the Audio lane to Instrument",
         [&] { grid->convertLane(2, ModuleLaneType::instrument); }},
        {"convert the first Instrument lane to MIDI",
         [&] { grid->convertLane(1, ModuleLaneType::midi); }},
        {"convert a lane to its own type", [&] { grid->convertLane(0, ModuleLaneType::midi); }},
        {"duplicate the last lane", [&] { grid->duplicateLane(2); }},
        {"eight voices",
         [&] {
             grid->setPolyphonySettings(
                 {8, PolyphonySameNoteRule::followPriority, PolyphonyPriorityRule::lowest});
         },
         false},
        {"duplicate the first lane", [&] { grid->duplicateLane(0); }},
        {"delete the first lane", [&] { grid->deleteLane(0); }},
        {"delete the lane holding the LFOs", [&] { grid->deleteLane(1); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const auto before = tree();
        step.edit();
        test::expectEngineMirrorsModel(*grid, engine());
        if (step.rebuildsTree)
            test::expectTreeHoldsModuleGroups(*grid, *tree());
        else
            EXPECT_EQ(tree(), before) << "the tree is not rebuilt";
        // Later steps depend on earlier results such as `lfo` and `filter`, so the run stops at
        // the first fatal failure.
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(grid->lanes().lanes.size(), 3u);
}

TEST_F(GridFixture, AnInstrumentLaneOfTheApplicationsInstrumentListensToCableZero) {
    // An instrument grid of the application, as the test name puts it. An Instrument lane here
    // reads and writes external cable 0.
    makeGrid(VemoAudioUnitType::instrument, true);
    const auto before = tree();
    ASSERT_TRUE(grid->insertLane(ModuleLaneType::instrument, 0));
    EXPECT_EQ(lane(0).input, (LaneRouting{LaneRoutingType::external, 0}));
    EXPECT_EQ(lane(0).output, (LaneRouting{LaneRoutingType::external, 0}));
    EXPECT_TRUE(lane(0).isExpanded);
    expectMirrored();
    // A lane without modules adds no parameter group, so the tree stays the same object, still
    // padded to 512.
    EXPECT_EQ(tree(), before);
    EXPECT_EQ(tree()->parameters().size(), 512u);

    EXPECT_TRUE(delegate.gridChanges.empty()) << "never told from inside the edit";
    spin();
    ASSERT_EQ(delegate.gridChanges.size(), 1u);
    EXPECT_EQ(delegate.gridChanges[0].laneCount, 1u);
    EXPECT_EQ(delegate.gridChanges[0].tree, tree());
}

TEST_F(GridFixture, TheTreeHoldsTheModuleGroupsAndPadsTo512) {
    grid->insertLane(ModuleLaneType::instrument, 0);
    const auto filter = grid->addModule(T::vaFilter, 0);
    const std::size_t k = filter->parameterGroup()->allParameters().size();
    ASSERT_GT(k, 0u);
    ASSERT_EQ(tree()->children().size(), 2u);
    EXPECT_EQ(tree()->children()[0], filter->parameterGroup());
    // The reserved group after the filter holds 512 − k parameters, so the tree keeps 512
    // parameters in all.
    EXPECT_EQ(
        std::dynamic_pointer_cast<AUParameterGroup>(tree()->children()[1])->allParameters().size(),
        512u - k);

    // Past 512 module parameters there is no pad at all.
    while (tree()->children().back()->identifier() == "__reserved__") grid->addModule(T::lfo, 0);
    test::expectTreeHoldsModuleGroups(*grid, *tree());
    EXPECT_GT(tree()->parameters().size(), 512u);
}

TEST_F(GridFixture, ConvertingAnEffectsAudioLaneToInstrumentDropsItsInputAndUnadmittedModules) {
    makeGrid(VemoAudioUnitType::audioEffect, false);
    grid->insertLane(ModuleLaneType::audio, 0);
    grid->insertLane(ModuleLaneType::instrument, 1);
    // An audio effect's Audio lane starts with external input 0.
    ASSERT_EQ(lane(0).input, (LaneRouting{LaneRoutingType::external, 0}));
    const auto reverb = grid->addModule(T::reverb, 0);
    const auto filter = grid->addModule(T::vaFilter, 0);
    const auto lfo = grid->addModule(T::lfo, 1);
    // The lane 1 LFO took the name "LFO", so this one becomes "LFO-2", as the identifiers checked
    // below show.
    const auto otherLFO = grid->addModule(T::lfo, 0);
    link(lfo, reverb, 1);
    link(lfo, filter, 1);
    link(otherLFO, reverb, 2);
    spin();
    delegate.clear();

    // The reverb is not admitted in an Instrument lane and goes, taking every link to it along.
    // The filter and "LFO-2" stay, and the lane's external input becomes Off.
    grid->convertLane(0, ModuleLaneType::instrument);
    EXPECT_EQ(lane(0).type, ModuleLaneType::instrument);
    EXPECT_EQ(lane(0).input, LaneRouting{});
    EXPECT_EQ(lane(0).output, (LaneRouting{LaneRoutingType::external, 0}));
    EXPECT_EQ(identifiers(lane(0)), (QStringList{"VAFilter", "LFO-2"}));
    // The engine lane has neither an audio nor a MIDI input and keeps its audio output.
    EXPECT_EQ(engine().audioRouter.laneInputs[0], nullptr);
    EXPECT_EQ(engine().midiRouter.laneInputs[0], nullptr);
    EXPECT_EQ(engine().audioRouter.laneOutputs[0], &engine().audioRouter.externalOutputs[0]);
    expectMirrored();
    // Every link to the reverb is gone, the others stay.
    EXPECT_EQ(grid->modulationLinks().targets(*lfo).size(), 1u);
    EXPECT_EQ(grid->modulationLinks().targets(*lfo)[0].module, filter);
    EXPECT_TRUE(grid->modulationLinks().targets(*otherLFO).empty());
    spin();
    EXPECT_EQ(delegate.gridChanges.size(), 1u);
}

TEST_F(GridFixture, ConvertingAnInstrumentLaneToMIDIStopsItsAudioOutput) {
    grid->insertLane(ModuleLaneType::instrument, 0);
    grid->addModule(T::vaOscillator, 0);
    grid->addModule(T::lfo, 0);
    // A MIDI lane keeps the external input but has no audio output. The oscillator goes and the
    // LFO stays.
    grid->convertLane(0, ModuleLaneType::midi);
    EXPECT_EQ(lane(0).input, (LaneRouting{LaneRoutingType::external, 0}));
    EXPECT_EQ(lane(0).output, LaneRouting{});
    EXPECT_EQ(identifiers(lane(0)), QStringList{"LFO"});
    EXPECT_EQ(engine().audioRouter.laneOutputs[0], nullptr);
    expectMirrored();
}

TEST_F(GridFixture, DuplicatingALaneCopiesModulesValuesRoutingAndInnerLinks) {
    grid->insertLane(ModuleLaneType::audio, 0);
    grid->insertLane(ModuleLaneType::instrument, 1);
    grid->insertLane(ModuleLaneType::midi, 2);
    grid->setLaneOutput({LaneRoutingType::bus, 3}, 1);
    grid->setLaneExpanded(false, 1);
    const auto mixerLevel = grid->addModule(T::volume, 0);
    const auto lfo = grid->addModule(T::lfo, 1);
    const auto filter = grid->addModule(T::vaFilter, 1);
    const auto osc = grid->addModule(T::vaOscillator, 1);
    link(lfo, filter, 1);
    link(lfo, mixerLevel, 1);
    for (const auto& m : {lfo, filter, osc}) setDistinctValues(*m);
    // Any module the duplicate creates must get an address at or above this one.
    const ModuleAddress nextBefore = grid->addressAllocator().nextAddress();

    // The copy goes in right after lane 1, which pushes the MIDI lane to index 3.
    ASSERT_TRUE(grid->duplicateLane(1));
    expectMirrored();
    ASSERT_EQ(grid->lanes().lanes.size(), 4u);
    EXPECT_EQ(lane(3).type, ModuleLaneType::midi) << "the former lane 2 is lane 3";
    const ModuleLane& copy = lane(2);
    EXPECT_EQ(copy.type, ModuleLaneType::instrument);
    EXPECT_EQ(copy.input, lane(1).input);
    EXPECT_EQ(copy.output, (LaneRouting{LaneRoutingType::bus, 3}));
    EXPECT_FALSE(copy.isExpanded);
    EXPECT_EQ(identifiers(copy), (QStringList{"LFO-2", "VAFilter-2", "VAOscillator-2"}));
    for (std::size_t p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        EXPECT_GE(copy.modules[p]->address(), nextBefore);
        EXPECT_EQ(values(*copy.modules[p]), values(*lane(1).modules[p]));
        // The copy's modules are expanded whatever the original modules were.
        EXPECT_TRUE(copy.modules[p]->info().isExpanded());
    }
    // A filter built with its default values, kept outside the grid, shows that the copied values
    // are not defaults.
    VemoModule fresh(ModuleInfo::makeNew(T::vaFilter, {}), ModuleAddress{1000});
    fresh.makeParameterGroup();
    EXPECT_NE(values(*copy.modules[1]), values(fresh))
        << "the values are the original's, not a new module's";

    const auto copiedTargets = grid->modulationLinks().targets(*copy.modules[0]);
    ASSERT_EQ(copiedTargets.size(), 2u);
    // A link that stays inside the lane is moved to the copied filter. A link that leaves the lane
    // keeps its target, and the original LFO keeps its two links.
    EXPECT_EQ(copiedTargets[0].module, copy.modules[1]) << "inside the lane: the copied filter";
    EXPECT_EQ(copiedTargets[1].module, mixerLevel) << "out of the lane: the same parameter";
    EXPECT_EQ(grid->modulationLinks().targets(*lfo).size(), 2u);
}

TEST_F(GridFixture, DeletingALaneFirstTakesItsModulatorsTargetsOutOfOtherLanes) {
    grid->insertLane(ModuleLaneType::instrument, 0);
    grid->insertLane(ModuleLaneType::instrument, 1);
    const auto filter = grid->addModule(T::vaFilter, 0);
    const auto lfo = grid->addModule(T::lfo, 1);
    const auto inner = grid->addModule(T::volume, 1);
    link(lfo, filter, 1);
    link(lfo, inner, 1);
    const auto otherLFO = grid->addModule(T::lfo, 0);
    link(otherLFO, inner, 1);
    ASSERT_EQ(lfo->adapter()->kernel()->modulationTargets.size(), 2u);
    KernelParameter& cutoff = filter->adapter()->kernel()->parameters[1];
    // A value left over from rendering, which only an explicit reset would clear.
    cutoff.modulation[0] = 0.25; // as a rendered sample would leave it

    // Lane 1 holds the LFO and the volume. The filter in lane 0 loses its modulation value, and
    // `otherLFO` loses its only target even though it stays in lane 0.
    grid->deleteLane(1);
    expectMirrored();
    EXPECT_EQ(cutoff.modulation[0], 0.0) << "the filter no longer feels the removed LFO";
    EXPECT_TRUE(grid->modulationLinks().targets(*otherLFO).empty());
    EXPECT_EQ(grid->modulationLinks().modulator(lfo->address()), nullptr);
}

TEST_F(GridFixture, MovingLanesKeepsEachLanesRouting) {
    grid->insertLane(ModuleLaneType::audio, 0);
    grid->insertLane(ModuleLaneType::instrument, 1);
    grid->insertLane(ModuleLaneType::midi, 2);
    grid->setLaneOutput({LaneRoutingType::bus, 1}, 1);
    grid->setLaneOutput({LaneRoutingType::bus, 2}, 2);
    const auto tags = [&] {
        std::vector<ModuleLaneType> types;
        for (const auto& l : grid->lanes().lanes) types.push_back(l.type);
        return types;
    };
    using L = ModuleLaneType;

    // Outputs travel with their lanes: bus 1 with the Instrument lane, bus 2 with the MIDI lane,
    // and external 0 with the Audio lane.
    grid->moveLane(0, 2);
    EXPECT_EQ(tags(), (std::vector<L>{L::instrument, L::midi, L::audio}));
    EXPECT_EQ(lane(0).output, (LaneRouting{LaneRoutingType::bus, 1}));
    EXPECT_EQ(lane(1).output, (LaneRouting{LaneRoutingType::bus, 2}));
    EXPECT_EQ(lane(2).output, (LaneRouting{LaneRoutingType::external, 0}));
    test::expectEngineMirrorsModel(*grid, engine());

    grid->moveLane(1, 0);
    EXPECT_EQ(tags(), (std::vector<L>{L::midi, L::instrument, L::audio}));
    test::expectEngineMirrorsModel(*grid, engine());

    spin();
    delegate.clear();
    // With three lanes, 1 to 1 is a move onto itself and 3 lies past the end. The test expects
    // neither to queue a notice.
    grid->moveLane(1, 1);
    grid->moveLane(0, 3);
    spin();
    EXPECT_EQ(delegate.callCount(), 0u) << "a move onto itself or past the end changes nothing";
}

TEST_F(GridFixture, AddressesOnlyGrowAndRemovingReturnsThePath) {
    grid->insertLane(ModuleLaneType::instrument, 0);
    const auto a = grid->addModule(T::vaOscillator, 0);
    const auto b = grid->addModule(T::vaFilter, 0);
    EXPECT_EQ(a->address(), ModuleAddress{1});
    EXPECT_EQ(b->address(), ModuleAddress{2});
    // Removing returns the path the module had. A second removal finds the module gone.
    EXPECT_EQ(grid->removeModule(*b), (ModulePath{0, 1}));
    EXPECT_EQ(grid->removeModule(*b), std::nullopt) << "no longer in the grid";
    const auto c = grid->addModule(T::vaFilter, 0);
    // Address 2 is not handed out again, but the identifier "VAFilter" is free once its module is
    // gone.
    EXPECT_EQ(c->address(), ModuleAddress{3});
    EXPECT_EQ(c->info().identifier(), "VAFilter") << "the name is free again";
    expectMirrored();
}

TEST_F(GridFixture, ReplacingAModuleTakesItsPlace) {
    grid->insertLane(ModuleLaneType::instrument, 0);
    grid->addModule(T::vaOscillator, 0);
    const auto old = grid->addModule(T::vaFilter, 0);
    grid->addModule(T::volume, 0);
    const auto path = grid->removeModule(*old);
    ASSERT_TRUE(path);
    // The path from `removeModule` used as an insert position puts the replacement back where the
    // old module sat.
    const auto replacement = grid->insertModule(T::combFilter, *path);
    EXPECT_EQ(identifiers(lane(0)), (QStringList{"VAOscillator", "CombFilter", "Volume"}));
    EXPECT_EQ(grid->lanes().path(*replacement), path);
    expectMirrored();
}

TEST_F(GridFixture, DuplicatingAModulatorCopiesItsTargetsAndIntensities) {
    grid->insertLane(ModuleLaneType::instrument, 0);
    const auto lfo = grid->addModule(T::lfo, 0);
    const auto filter = grid->addModule(T::vaFilter, 0);
    const auto volume = grid->addModule(T::volume, 0);
    link(lfo, filter, 1);
    link(lfo, volume, 1);
    link(lfo, filter, 2);
    setDistinctValues(*lfo);

    const auto copy = grid->duplicateModule(*lfo);
    ASSERT_NE(copy, nullptr);
    // The copy sits right after the original. Its links come out in the same order, on the same
    // modules and parameters.
    EXPECT_EQ(grid->lanes().path(*copy), (ModulePath{0, 1}));
    const auto original = grid->modulationLinks().targets(*lfo);
    const auto copied = grid->modulationLinks().targets(*copy);
    ASSERT_EQ(copied.size(), 3u);
    for (std::size_t s = 0; s < 3; ++s) {
        EXPECT_EQ(copied[s].module, original[s].module) << s;
        EXPECT_EQ(copied[s].parameterIndex, original[s].parameterIndex) << s;
    }
    EXPECT_EQ(values(*copy), values(*lfo));
    expectMirrored();
}

TEST_F(GridFixture, RemovingAModulatorThatDrivesItselfLeavesNoTargetBehind) {
    grid->insertLane(ModuleLaneType::instrument, 0);
    const auto lfo = grid->addModule(T::lfo, 0);
    const auto filter = grid->addModule(T::vaFilter, 0);
    // The LFO modulates one of its own parameters. Its removal must still reset the filter's
    // modulation value.
    link(lfo, lfo, 1);
    link(lfo, filter, 1);
    KernelParameter& cutoff = filter->adapter()->kernel()->parameters[1];
    cutoff.modulation[0] = 0.25;
    grid->removeModule(*lfo);
    expectMirrored();
    EXPECT_EQ(cutoff.modulation[0], 0.0);
}

TEST_F(GridFixture, RoutingNoticesCarryTheirEditsValuesAndLeaveTheTree) {
    grid->insertLane(ModuleLaneType::instrument, 0);
    grid->insertLane(ModuleLaneType::midi, 1);
    spin();
    delegate.clear();
    const auto before = tree();

    grid->setLaneOutput({LaneRoutingType::bus, 2}, 0);
    grid->setLaneInput({LaneRoutingType::external, 3}, 1);
    // Routing edits queue their notices, so none arrives before the event loop turns. After it
    // turns there is one output notice and one input notice, each with the lane index and the
    // routing, and no grid change.
    EXPECT_EQ(delegate.callCount(), 0u);
    spin();
    ASSERT_EQ(delegate.outputs.size(), 1u);
    EXPECT_EQ(delegate.outputs[0].first, 0u);
    EXPECT_EQ(delegate.outputs[0].second, (LaneRouting{LaneRoutingType::bus, 2}));
    ASSERT_EQ(delegate.inputs.size(), 1u);
    EXPECT_EQ(delegate.inputs[0],
              (std::pair<std::size_t, LaneRouting>{1, {LaneRoutingType::external, 3}}));
    EXPECT_TRUE(delegate.gridChanges.empty());
    EXPECT_EQ(tree(), before);
    test::expectEngineMirrorsModel(*grid, engine());
}

TEST_F(GridFixture, RoutingsTheUnitDoesNotHaveAreRefused) {
    // The flag makes this the application's instrument, with one MIDI cable in and none out.
    makeGrid(VemoAudioUnitType::instrument, true); // one cable in, none out
    grid->insertLane(ModuleLaneType::midi, 0);
    grid->insertLane(ModuleLaneType::audio, 1);
    spin();
    delegate.clear();
    const ModuleLanes before = grid->lanes();
    struct Case {
        const char* what;
        bool input;
        std::size_t lane;
        LaneRouting routing;
    };
    const Case cases[] = {
        {"MIDI output cable 0 in the application", false, 0, {LaneRoutingType::external, 0}},
        {"MIDI input cable 1 in the application", true, 0, {LaneRoutingType::external, 1}},
        {"an instrument's audio input", true, 1, {LaneRoutingType::external, 0}},
        {"bus 4", false, 1, {LaneRoutingType::bus, 4}},
        {"bus -1", true, 0, {LaneRoutingType::bus, -1}},
        {"a lane past the end", true, 2, {LaneRoutingType::bus, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.input)
            grid->setLaneInput(c.routing, c.lane);
        else
            grid->setLaneOutput(c.routing, c.lane);
        // Each refused case leaves both lanes' input and output as they were before the loop.
        for (std::size_t l = 0; l < 2; ++l) {
            EXPECT_EQ(lane(l).input, before.lanes[l].input);
            EXPECT_EQ(lane(l).output, before.lanes[l].output);
        }
        test::expectEngineMirrorsModel(*grid, engine());
    }
    spin();
    EXPECT_EQ(delegate.callCount(), 0u);

    // An Off routing is stored with index 0 whatever index it is given.
    grid->setLaneOutput({LaneRoutingType::off, 7}, 1);
    EXPECT_EQ(lane(1).output, LaneRouting{}) << "Off is kept with index 0";
    test::expectEngineMirrorsModel(*grid, engine());
}

TEST_F(GridFixture, ExpandingAllLanesTellsTheDelegateAfterwards) {
    grid->insertLane(ModuleLaneType::audio, 0);
    grid->insertLane(ModuleLaneType::audio, 1);
    grid->setLaneExpanded(false, 0);
    EXPECT_FALSE(lane(0).isExpanded);
    spin();
    delegate.clear();
    // Expanding or collapsing every lane queues one expanded notice with the new value and no grid
    // change.
    grid->setAllLanesExpanded(false);
    EXPECT_FALSE(lane(1).isExpanded);
    EXPECT_TRUE(delegate.expandedCalls.empty());
    spin();
    EXPECT_EQ(delegate.expandedCalls, std::vector<bool>{false});
    EXPECT_TRUE(delegate.gridChanges.empty());
}

TEST_F(GridFixture, SeveralEditsInOneTurnGiveNoticesThatAllSeeTheFinalState) {
    grid->insertLane(ModuleLaneType::instrument, 0);
    grid->addModule(T::vaOscillator, 0);
    grid->addModule(T::vaFilter, 0);
    spin();
    // Three edits give three queued grid changes. The test expects each one, on arrival, to show
    // the two modules and the current tree, not the state at the time of its edit.
    ASSERT_EQ(delegate.gridChanges.size(), 3u);
    for (const auto& change : delegate.gridChanges) {
        EXPECT_EQ(change.modules.size(), 2u);
        EXPECT_EQ(change.tree, tree());
    }
}

TEST_F(GridFixture, AGoneDelegateHearsNothing) {
    auto* other = new test::RecordingDelegate;
    grid->setDelegate(other);
    grid->insertLane(ModuleLaneType::audio, 0);
    grid->setAllLanesExpanded(true);
    // The delegate is deleted before the queued notices run. The test expects the grid to report
    // no delegate afterwards.
    delete other;
    spin(); // the queued notices find no delegate
    EXPECT_EQ(grid->delegate(), nullptr);
}

TEST_F(GridFixture, WithTheUnitGoneEditsChangeTheModelOnly) {
    grid->insertLane(ModuleLaneType::instrument, 0);
    const auto lfo = grid->addModule(T::lfo, 0);
    spin();
    delegate.clear();
    const std::weak_ptr<test::TestUnit> watch = unit;
    // The watch confirms that the fixture held the last reference to the unit.
    unit.reset();
    ASSERT_TRUE(watch.expired());

    grid->insertLane(ModuleLaneType::audio, 1);
    const auto filter = grid->addModule(T::vaFilter, 1);
    link(lfo, filter, 1);
    // Duplicating, linking and removing still work on the model without a unit. No grid change
    // notice results.
    grid->duplicateLane(1);
    grid->setPolyphonySettings({2, PolyphonySameNoteRule::reuse, PolyphonyPriorityRule::oldest});
    grid->removeModule(*lfo);
    EXPECT_EQ(grid->lanes().lanes.size(), 3u);
    EXPECT_EQ(grid->polyphonySettings().polyphony, 2);
    spin();
    EXPECT_TRUE(delegate.gridChanges.empty());
}

TEST_F(GridFixture, InsertAndDuplicateAreRefusedAt16Lanes) {
    for (std::size_t i = 0; i < 16; ++i)
        ASSERT_TRUE(grid->insertLane(ModuleLaneType::audio, i)) << i;
    // The Volume gives lane 3 a module, so duplicating lane 3 would have to allocate an address if
    // it were allowed.
    grid->addModule(T::volume, 3);
    EXPECT_FALSE(grid->canAddLane());
    spin();
    delegate.clear();
    const auto before = tree();
    const ModuleAddress nextAddress = grid->addressAllocator().nextAddress();

    EXPECT_FALSE(grid->insertLane(ModuleLaneType::midi, 16));
    EXPECT_FALSE(grid->insertLane(ModuleLaneType::midi, 0));
    EXPECT_FALSE(grid->duplicateLane(3));
    EXPECT_EQ(grid->lanes().lanes.size(), 16u);
    EXPECT_EQ(grid->addressAllocator().nextAddress(), nextAddress) << "no module was made";
    EXPECT_EQ(tree(), before);
    test::expectEngineMirrorsModel(*grid, engine());
    spin();
    EXPECT_EQ(delegate.callCount(), 0u);

    // Once a lane is deleted, 15 lanes remain and duplicating is allowed again.
    grid->deleteLane(15);
    EXPECT_TRUE(grid->duplicateLane(3));
    expectMirrored();
}

TEST_F(GridFixture, ALaneHoldsAtMost64ModulesAndRefusesMoreWithALogLine) {
    grid->insertLane(ModuleLaneType::audio, 0);
    grid->insertLane(ModuleLaneType::audio, 1);
    // Fills lane 0 to the 64-module cap.
    for (std::size_t i = 0; i < ModuleLanes::maxModuleCount; ++i)
        ASSERT_NE(grid->addModule(T::volume, 0), nullptr) << i;
    const auto other = grid->addModule(T::volume, 1);
    EXPECT_FALSE(grid->canAddModule(0));
    EXPECT_TRUE(grid->canAddModule(1));
    spin();
    delegate.clear();
    const auto before = tree();
    const ModuleAddress nextAddress = grid->addressAllocator().nextAddress();

    test::LogCapture log;
    EXPECT_EQ(grid->addModule(T::volume, 0), nullptr);
    EXPECT_EQ(grid->insertModule(T::lfo, {0, 3}), nullptr);
    EXPECT_EQ(grid->duplicateModule(*module(0, 5)), nullptr);
    // A move from another lane would add a module to the full lane, so it is refused like an add.
    EXPECT_FALSE(grid->moveModule({1, 0}, {0, 0}));
    EXPECT_EQ(log.containing("already holds 64 modules").size(), 3)
        << log.messages().join('\n').toStdString();
    EXPECT_EQ(lane(0).modules.size(), ModuleLanes::maxModuleCount);
    EXPECT_EQ(lane(1).modules.front(), other);
    EXPECT_EQ(grid->addressAllocator().nextAddress(), nextAddress) << "no module was made";
    EXPECT_EQ(tree(), before);
    expectMirrored();
    spin();
    EXPECT_EQ(delegate.callCount(), 0u);

    // Moves within the full lane stay possible, and so does adding once one has gone.
    EXPECT_TRUE(grid->moveModule({0, 0}, {0, 63}));
    grid->removeModule(*module(0, 0));
    // The removal leaves 63 modules, the move from lane 1 brings lane 0 back to 64, and adding is
    // refused again.
    EXPECT_TRUE(grid->moveModule({1, 0}, {0, 0}));
    EXPECT_FALSE(grid->canAddModule(0));
    expectMirrored();
}

TEST_F(GridFixture, IndicesAndPathsOutsideTheGridChangeNothing) {
    grid->insertLane(ModuleLaneType::instrument, 0);
    grid->addModule(T::vaFilter, 0);
    spin();
    delegate.clear();
    const auto before = tree();
    const test::TestUnit& u = *unit;
    const auto stranger =
        std::make_shared<VemoModule>(ModuleInfo::makeNew(T::lfo, {}), ModuleAddress{99});

    // With one lane, lane index 1 is past the end. Insert position 2 is past the lane count, and
    // module position 2 is past the lane's single module.
    EXPECT_FALSE(grid->insertLane(ModuleLaneType::audio, 2));
    grid->convertLane(1, ModuleLaneType::midi);
    EXPECT_FALSE(grid->duplicateLane(1));
    grid->deleteLane(1);
    grid->moveLane(0, 1);
    grid->setLaneExpanded(false, 1);
    EXPECT_EQ(grid->addModule(T::volume, 1), nullptr);
    EXPECT_EQ(grid->insertModule(T::volume, {0, 2}), nullptr);
    EXPECT_EQ(grid->insertModule(T::volume, {0, -1}), nullptr);
    EXPECT_EQ(grid->insertModule(T::volume, {-1, 0}), nullptr);
    EXPECT_EQ(grid->removeModule(*stranger), std::nullopt);
    EXPECT_EQ(grid->duplicateModule(*stranger), nullptr);
    // The lane holds one module, so position 1 is past the end. A move onto the module's own place
    // is refused too.
    EXPECT_FALSE(grid->moveModule({0, 0}, {0, 1}));
    EXPECT_FALSE(grid->moveModule({0, 0}, {0, 0}));
    grid->setPolyphonySettings({3, PolyphonySameNoteRule::reuse, PolyphonyPriorityRule::newest});

    EXPECT_EQ(grid->lanes().lanes.size(), 1u);
    EXPECT_EQ(lane(0).modules.size(), 1u);
    // The settings with 3 voices leave the grid at the new-grid polyphony.
    EXPECT_EQ(grid->polyphonySettings(), newGridPolyphonySettings);
    EXPECT_EQ(tree(), before);
    EXPECT_EQ(u.kernel()->laneCount(), 1u);
    test::expectEngineMirrorsModel(*grid, engine());
    spin();
    EXPECT_EQ(delegate.callCount(), 0u);
}

TEST_F(GridFixture, PolyphonyReachesTheEngineWhole) {
    grid->insertLane(ModuleLaneType::instrument, 0);
    grid->insertLane(ModuleLaneType::audio, 1);
    const PolyphonySettings settings{8, PolyphonySameNoteRule::followPriority,
                                     PolyphonyPriorityRule::highest};
    grid->setPolyphonySettings(settings);
    EXPECT_EQ(engine().polyphonySettings, settings);
    // The Instrument lane gets 8 voices while the Audio lane stays at 1.
    EXPECT_EQ(engine().lanes[0].voiceCount, 8);
    EXPECT_EQ(engine().lanes[1].voiceCount, 1);
    // A new lane takes the engine's settings at once.
    grid->insertLane(ModuleLaneType::instrument, 2);
    EXPECT_EQ(engine().lanes[2].voiceCount, 8);
    test::expectEngineMirrorsModel(*grid, engine());
}

TEST_F(GridFixture, RenamingAModuleShowsInTheGroupAfterTheNextRebuild) {
    grid->insertLane(ModuleLaneType::instrument, 0);
    const auto filter = grid->addModule(T::vaFilter, 0);
    filter->info().setDisplayName("Bright");
    // Renaming alone leaves the group's display name as it was.
    EXPECT_EQ(filter->parameterGroup()->displayName(), "VA Filter");
    grid->updateParameterTree();
    EXPECT_EQ(filter->parameterGroup()->displayName(), "Bright");
    // Only the display name follows the rename; the group's identifier and its place as the first
    // child stay.
    EXPECT_EQ(filter->parameterGroup()->identifier(), "VAFilter");
    EXPECT_EQ(tree()->children()[0], filter->parameterGroup());
}

} // namespace
} // namespace vemo
