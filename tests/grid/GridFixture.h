#pragma once

// A grid over a real unit's engine, with a delegate that records what it hears.

#include "VemoLibrary/grid/ModuleGrid.h"
#include "tests/grid/EngineMirror.h"
#include "tests/grid/TestUnit.h"

#include <QCoreApplication>
#include <QObject>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace vemo::test {

class RecordingDelegate : public QObject, public ModuleGridDelegate {
public:
    struct GridChange {
        std::size_t laneCount = 0;
        std::vector<std::shared_ptr<VemoModule>> modules;
        std::shared_ptr<AUParameterTree> tree;
    };

    void moduleGridDidChange(const ModuleLanes& lanes,
                             const std::shared_ptr<AUParameterTree>& parameterTree) override {
        gridChanges.push_back({lanes.lanes.size(), lanes.allModules(), parameterTree});
    }
    void laneInputDidChange(std::size_t laneIndex, const LaneRouting& input) override {
        inputs.emplace_back(laneIndex, input);
    }
    void laneOutputDidChange(std::size_t laneIndex, const LaneRouting& output) override {
        outputs.emplace_back(laneIndex, output);
    }
    void allLanesExpandedDidChange(bool expanded) override { expandedCalls.push_back(expanded); }

    std::size_t callCount() const {
        return gridChanges.size() + inputs.size() + outputs.size() + expandedCalls.size();
    }
    void clear() {
        gridChanges.clear();
        inputs.clear();
        outputs.clear();
        expandedCalls.clear();
    }

    std::vector<GridChange> gridChanges;
    std::vector<std::pair<std::size_t, LaneRouting>> inputs;
    std::vector<std::pair<std::size_t, LaneRouting>> outputs;
    std::vector<bool> expandedCalls;
};

class GridFixture : public ::testing::Test {
protected:
    GridFixture() { makeGrid(VemoAudioUnitType::instrument, false); }

    /// A new unit of that kind and an empty grid for it, the delegate set.
    void makeGrid(VemoAudioUnitType type, bool isApp, bool pushPolyphony = true) {
        grid.reset();
        unit = std::make_shared<TestUnit>(componentType(type));
        grid = std::make_unique<ModuleGrid>(WeakAudioUnit(unit), type, isApp);
        grid->setDelegate(&delegate);
        // What the unit's starter preset or the polyphony menu does before any edit: a new grid
        // leaves the engine at its own start settings.
        if (pushPolyphony) grid->setPolyphonySettings(grid->polyphonySettings());
        spin();
        delegate.clear();
    }

    /// Runs the queued notices.
    static void spin() { QCoreApplication::processEvents(); }

    DSPKernel& engine() const { return *unit->kernel(); }
    std::shared_ptr<AUParameterTree> tree() const { return unit->parameterTree(); }
    const ModuleLane& lane(std::size_t index) const { return grid->lanes().lanes.at(index); }
    const std::shared_ptr<VemoModule>& module(std::size_t laneIndex, std::size_t position) const {
        return lane(laneIndex).modules.at(position);
    }

    void expectMirrored() const {
        expectEngineMirrorsModel(*grid, engine());
        expectTreeHoldsModuleGroups(*grid, *tree());
    }

    /// Links a modulator's next slot to a target parameter.
    void link(const std::shared_ptr<VemoModule>& modulator,
              const std::shared_ptr<VemoModule>& target, int64_t parameterIndex) {
        auto& links = grid->modulationLinks();
        links.setLink(static_cast<int64_t>(links.targets(*modulator).size()), modulator,
                      {target, ParameterIndex{parameterIndex}});
    }

    std::shared_ptr<TestUnit> unit;
    RecordingDelegate delegate;
    std::unique_ptr<ModuleGrid> grid;
};

} // namespace vemo::test
