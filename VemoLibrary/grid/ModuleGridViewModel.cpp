#include "VemoLibrary/grid/ModuleGridViewModel.h"

#include "VemoLibrary/grid/LaneViewModel.h"
#include "VemoLibrary/grid/ModulationLinksViewModel.h"
#include "VemoLibrary/grid/ModuleGrid.h"
#include "VemoLibrary/grid/ParameterTreeViewModel.h"
#include "VemoLibrary/grid/PolyphonyViewModel.h"

#include <array>

namespace vemo {

ModuleGridViewModel::ModuleGridViewModel(ModuleGrid& moduleGrid, Window windowHooks,
                                         QObject* parent)
    : QObject(parent), grid(&moduleGrid), window(std::move(windowHooks)),
      polyphony(new PolyphonyViewModel(moduleGrid, this)),
      links(new ModulationLinksViewModel(moduleGrid.modulationLinks(), this)) {
    moduleGrid.setDelegate(this);
    moduleGrid.notifyGridChanged();
    connect(&moduleGrid.modulationLinks(), &ModulationLinks::modulationLinksDidChange, this,
            [this](const std::shared_ptr<VemoModule>& modulator) {
                if (modulator) modulationLinksDidChange(*modulator);
            });
}

ModuleGridViewModel::~ModuleGridViewModel() {
    if (grid && grid->delegate() == this) grid->clearDelegate();
}

void ModuleGridViewModel::moduleGridDidChange(
    const ModuleLanes& moduleLanes, const std::shared_ptr<AUParameterTree>& parameterTree) {
    if (!grid) return;
    // A load bypasses the polyphony model: it reads the settings again.
    polyphony->announceChange();

    ParameterTreeViewModel* oldTree = tree;
    tree = new ParameterTreeViewModel(parameterTree, this);

    std::vector<LaneViewModel*> oldLanes = std::move(laneViewModels);
    laneViewModels.clear();
    std::array<int, 3> lanesOfType{};
    for (std::size_t i = 0; i < moduleLanes.lanes.size(); ++i) {
        const ModuleLane& lane = moduleLanes.lanes[i];
        int& typeIndex = lanesOfType.at(static_cast<std::size_t>(lane.type));
        laneViewModels.push_back(new LaneViewModel(static_cast<int>(i), typeIndex, lane, *grid,
                                                   *tree, window.makeModuleViewModel, this));
        ++typeIndex;
    }

    if (window.setUsedLabModuleTypes)
        window.setUsedLabModuleTypes(moduleLanes.usedLabModuleTypes());
    if (window.refreshPerformItems) window.refreshPerformItems();
    Q_EMIT lanesChanged();

    // Later: views that showed the old lanes may still be reading them in this turn.
    for (LaneViewModel* lane : oldLanes) lane->deleteLater();
    if (oldTree != nullptr) oldTree->deleteLater();
}

void ModuleGridViewModel::laneInputDidChange(std::size_t laneIndex, const LaneRouting& input) {
    if (laneIndex < laneViewModels.size()) laneViewModels[laneIndex]->setInput(input);
}

void ModuleGridViewModel::laneOutputDidChange(std::size_t laneIndex, const LaneRouting& output) {
    if (laneIndex < laneViewModels.size()) laneViewModels[laneIndex]->setOutput(output);
}

void ModuleGridViewModel::allLanesExpandedDidChange(bool expanded) {
    // The lane views animate the change (expand: ease-out, collapse: ease-in, 1/6 s).
    for (LaneViewModel* lane : laneViewModels) lane->setExpanded(expanded);
}

void ModuleGridViewModel::modulationLinksDidChange(const VemoModule& modulator) {
    for (const LaneViewModel* lane : laneViewModels) {
        for (const std::shared_ptr<VemoModule>& module : lane->laneModules()) {
            if (module->address() != modulator.address()) continue;
            QObject* viewModel = lane->moduleViewModel(*module);
            if (viewModel != nullptr && window.modulatorLinksDidChange)
                window.modulatorLinksDidChange(viewModel);
            return;
        }
    }
}

QList<QObject*> ModuleGridViewModel::lanesList() const {
    return {laneViewModels.begin(), laneViewModels.end()};
}

QObject* ModuleGridViewModel::polyphonyViewModelObject() const {
    return polyphony;
}

QObject* ModuleGridViewModel::modulationLinksObject() const {
    return links;
}

} // namespace vemo
