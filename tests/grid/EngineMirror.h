#pragma once

// Checks that the engine's graph mirrors a grid's model: lanes, types, voice counts, routing
// slots, module kernels in order, the module map and every modulator's targets; and that a
// published tree holds the grid's module groups followed by the reserved pad.

#include "VemoLibrary/grid/LaneTypeNames.h"
#include "VemoLibrary/grid/ModuleGrid.h"
#include "VemoLibrary/model/ParameterModel.h"
#include "core/engine/DSPKernel.h"
#include "tests/grid/GridPrinters.h"
#include "tests/model/QtPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vemo::test {

/// The engine's audio frame or MIDI vector a routing names (null for Off).
template <class Router>
auto routedSlot(const Router& router, const LaneRouting& routing, bool input)
    -> decltype(&router.buses[0]) {
    const auto i = static_cast<std::size_t>(routing.index);
    switch (routing.type) {
    case LaneRoutingType::off:
        return nullptr;
    case LaneRoutingType::external:
        return input ? &router.externalInputs.at(i) : &router.externalOutputs.at(i);
    case LaneRoutingType::bus:
        return &router.buses.at(i);
    }
    return nullptr;
}

inline std::vector<const ModuleKernel*> modelKernels(const ModuleLane& lane) {
    std::vector<const ModuleKernel*> kernels;
    for (const auto& m : lane.modules) kernels.push_back(m->adapter()->kernel());
    return kernels;
}

inline std::vector<const ModuleKernel*> engineKernels(const KernelLane& lane) {
    std::vector<const ModuleKernel*> kernels;
    for (std::size_t p = 0; p < lane.moduleCount(); ++p) kernels.push_back(lane.moduleAt(p));
    return kernels;
}

inline void expectEngineMirrorsModel(const ModuleGrid& grid, const DSPKernel& engine) {
    const auto& lanes = grid.lanes().lanes;
    ASSERT_EQ(engine.laneCount(), lanes.size());
    EXPECT_EQ(engine.audioRouter.laneSlotCount(), lanes.size());
    EXPECT_EQ(engine.midiRouter.laneSlotCount(), lanes.size());
    EXPECT_EQ(engine.polyphonySettings, grid.polyphonySettings());

    for (std::size_t l = 0; l < lanes.size(); ++l) {
        SCOPED_TRACE("lane " + std::to_string(l));
        const ModuleLane& lane = lanes[l];
        const KernelLane& kernelLane = engine.lanes[l];
        EXPECT_EQ(kernelLane.laneType, lane.type);
        EXPECT_EQ(kernelLane.voiceCount,
                  lane.type == ModuleLaneType::instrument ? grid.polyphonySettings().polyphony : 1);
        EXPECT_EQ(engineKernels(kernelLane), modelKernels(lane));

        // The slots of the kind the lane's type does not use stay empty: the render loop reads
        // every lane's audio slots whatever its type.
        const bool audioIn = laneInputCarriesAudio(lane.type);
        const bool audioOut = laneOutputCarriesAudio(lane.type);
        const AudioRouter& audio = engine.audioRouter;
        const MIDIRouter& midi = engine.midiRouter;
        EXPECT_EQ(audio.laneInputs[l], audioIn ? routedSlot(audio, lane.input, true) : nullptr);
        EXPECT_EQ(midi.laneInputs[l], audioIn ? nullptr : routedSlot(midi, lane.input, true));
        EXPECT_EQ(audio.laneOutputs[l], audioOut ? routedSlot(audio, lane.output, false) : nullptr);
        EXPECT_EQ(midi.laneOutputs[l], audioOut ? nullptr : routedSlot(midi, lane.output, false));
    }

    std::map<uint64_t, const ModuleKernel*> expectedMap;
    std::set<const VemoModule*> modules;
    for (const auto& m : grid.lanes().allModules()) {
        expectedMap[static_cast<uint64_t>(m->address().rawValue) << 32] = m->adapter()->kernel();
        modules.insert(m.get());
    }
    const std::map<uint64_t, const ModuleKernel*> engineMap(engine.modules.begin(),
                                                            engine.modules.end());
    EXPECT_EQ(engineMap, expectedMap) << "module map";

    // Every module of the grid is known to the links, every modulator has an entry, and each
    // modulator's kernel drives the model's targets slot for slot.
    const ModulationLinks& links = grid.modulationLinks();
    std::set<const VemoModule*> linked;
    for (const auto& m : links.linkedModules()) linked.insert(m.get());
    EXPECT_EQ(linked, modules) << "modules known to the links";
    std::set<const VemoModule*> withEntry;
    for (const auto& entry : links.links()) {
        withEntry.insert(entry.modulator.get());
        std::vector<const KernelParameter*> expected;
        for (const auto& t : entry.targets)
            expected.push_back(&t.module->adapter()->kernel()->parameters.at(
                static_cast<std::size_t>(t.parameterIndex.rawValue)));
        const auto& actual = entry.modulator->adapter()->kernel()->modulationTargets;
        EXPECT_EQ(std::vector<const KernelParameter*>(actual.begin(), actual.end()), expected)
            << entry.modulator->info().identifier().toStdString();
    }
    for (const auto* m : modules)
        EXPECT_EQ(withEntry.count(m), m->isModulator() ? 1u : 0u)
            << m->info().identifier().toStdString();
}

/// The tree holds one group per module in lane and module order, each the module's stored
/// group, then the reserved pad up to 512 parameters (none past 512).
inline void expectTreeHoldsModuleGroups(const ModuleGrid& grid, const AUParameterTree& tree) {
    const auto modules = grid.lanes().allModules();
    std::size_t moduleParameters = 0;
    for (const auto& m : modules)
        if (m->parameterGroup()) moduleParameters += m->parameterGroup()->allParameters().size();
    const bool padded = moduleParameters < static_cast<std::size_t>(minimumParameterCount);

    const auto& children = tree.children();
    ASSERT_EQ(children.size(), modules.size() + (padded ? 1 : 0));
    for (std::size_t i = 0; i < modules.size(); ++i)
        EXPECT_EQ(children[i], modules[i]->parameterGroup())
            << "group " << i << " " << modules[i]->info().identifier().toStdString();
    if (padded) {
        EXPECT_EQ(children.back()->identifier(), "__reserved__");
        const auto reserved = std::dynamic_pointer_cast<AUParameterGroup>(children.back());
        ASSERT_NE(reserved, nullptr);
        EXPECT_EQ(reserved->allParameters().size(),
                  static_cast<std::size_t>(minimumParameterCount) - moduleParameters);
    }
    EXPECT_EQ(tree.parameters().size(),
              std::max(moduleParameters, static_cast<std::size_t>(minimumParameterCount)));
}

} // namespace vemo::test
