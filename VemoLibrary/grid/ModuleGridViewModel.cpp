/*
 * Keeps the window's lane view models in step with the grid. The constructor makes itself the
 * grid's delegate and asks for a queued announcement. Each moduleGridDidChange then replaces the
 * parameter-tree snapshot and every lane view model at once, carrying strip offsets and the
 * revealed module over by module address. Routing and expansion calls go straight to the current
 * lane view models by index. A drag keeps its source and targets in the two path objects. A drop
 * checks them against the current lane view models, asks the grid to move and clears the targets,
 * so the moved result only shows with the grid's next announcement.
 */
#include "VemoLibrary/grid/ModuleGridViewModel.h"

#include "VemoLibrary/grid/LaneViewModel.h"
#include "VemoLibrary/grid/ModulationLinksViewModel.h"
#include "VemoLibrary/grid/ModuleGrid.h"
#include "VemoLibrary/grid/ParameterTreeViewModel.h"
#include "VemoLibrary/grid/PolyphonyViewModel.h"
#include "VemoLibrary/model/ModuleCategory.h"
#include "VemoLibrary/model/VemoModule.h"

#include <QUuid>

#include <array>
#include <optional>
#include <unordered_map>

namespace vemo {

ModuleGridViewModel::ModuleGridViewModel(ModuleGrid& moduleGrid, Window windowHooks,
                                         QObject* parent)
    : QObject(parent), grid(&moduleGrid), window(std::move(windowHooks)),
      polyphony(new PolyphonyViewModel(moduleGrid, this)),
      modulePaths(new ModuleDragDropPaths(this)), lanePaths(new LaneDragDropPaths(this)),
      windowKey(QStringLiteral("application/x-com.tovrin.vemo.window-") +
                QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    // Built in the body, not the initializer list: windowKey is declared after links, so it is
    // only initialized once the whole member list has run.
    links = new ModulationLinksViewModel(moduleGrid.modulationLinks(), windowKey, this);
    // Becoming the delegate comes first, so the queued announcement below has a receiver.
    moduleGrid.setDelegate(this);
    // The announcement is queued, so lanes() stays empty and parameterTree() null until the event
    // loop turns.
    moduleGrid.notifyGridChanged();
    connect(&moduleGrid.modulationLinks(), &ModulationLinks::modulationLinksDidChange, this,
            [this](const std::shared_ptr<VemoModule>& modulator) {
                // The signal may carry a null modulator; that is ignored.
                if (modulator) modulationLinksDidChange(*modulator);
            });
}

ModuleGridViewModel::~ModuleGridViewModel() {
    // Another view model may have become the delegate since, and the grid may already be gone
    // (grid is a QPointer). Only this one's own registration is cleared.
    if (grid && grid->delegate() == this) grid->clearDelegate();
}

void ModuleGridViewModel::moduleGridDidChange(
    const ModuleLanes& moduleLanes, const std::shared_ptr<AUParameterTree>& parameterTree) {
    // Lane view models need a live grid. With the grid gone, the current models stay as they are.
    if (!grid) return;
    // A load bypasses the polyphony model: it reads the settings again.
    polyphony->announceChange();

    // The new tree is made before the lanes because each LaneViewModel binds to it; the old one is
    // deleted only at the end.
    ParameterTreeViewModel* oldTree = tree;
    tree = new ParameterTreeViewModel(parameterTree, this);

    // The moved-from vector is cleared explicitly so it is certainly empty before refilling.
    std::vector<LaneViewModel*> oldLanes = std::move(laneViewModels);
    laneViewModels.clear();
    // Running count per lane type: lanes of types A, B, A get typeIndex 0, 0, 1. at() throws for a
    // type value past 2.
    std::array<int, 3> lanesOfType{};
    for (std::size_t i = 0; i < moduleLanes.lanes.size(); ++i) {
        const ModuleLane& lane = moduleLanes.lanes[i];
        int& typeIndex = lanesOfType.at(static_cast<std::size_t>(lane.type));
        laneViewModels.push_back(new LaneViewModel(static_cast<int>(i), typeIndex, lane, *grid,
                                                   *tree, window.makeModuleViewModel, this));
        ++typeIndex;
    }
    // Needs the old and new lanes side by side, so it runs before the old ones are scheduled for
    // deletion.
    placeStrips(oldLanes);

    if (window.setUsedLabModuleTypes)
        window.setUsedLabModuleTypes(moduleLanes.usedLabModuleTypes());
    if (window.refreshPerformItems) window.refreshPerformItems();
    // Targets from the old lanes' indices would point at the wrong lanes now.
    resetDragDropPaths();
    Q_EMIT lanesChanged();

    // Later: views that showed the old lanes may still be reading them in this turn.
    for (LaneViewModel* lane : oldLanes) lane->deleteLater();
    if (oldTree != nullptr) oldTree->deleteLater();
}

// Offsets are keyed by module address, which survives moves. emplace keeps the first entry, and
// the last old lane with a revealed module decides revealed.
void ModuleGridViewModel::placeStrips(const std::vector<LaneViewModel*>& oldLanes) {
    // A lane holding a module an old lane held (edited in, or moved with its modules) starts
    // its strip where that lane's stood, and goes on showing the module that one revealed.
    std::unordered_map<ModuleAddress, double> offsetOfModule;
    std::optional<ModuleAddress> revealed;
    for (const LaneViewModel* lane : oldLanes) {
        for (const std::shared_ptr<VemoModule>& module : lane->laneModules())
            offsetOfModule.emplace(module->address(), lane->stripOffset());
        if (lane->revealedModule() >= 0)
            revealed =
                lane->laneModules()[static_cast<std::size_t>(lane->revealedModule())]->address();
    }
    // A module no old lane held came with this change: when exactly one did (one added,
    // inserted, duplicated or replacing another), its strip brings it into view. The lanes'
    // first showing and a preset load bring many, or come with no old lanes.
    std::optional<ModuleAddress> added;
    int addedCount = 0;
    for (const LaneViewModel* lane : laneViewModels) {
        for (const std::shared_ptr<VemoModule>& module : lane->laneModules()) {
            // Modules already held by some old lane are not new.
            if (offsetOfModule.count(module->address()) != 0) continue;
            added = module->address();
            ++addedCount;
        }
    }
    // Example: adding one module to a grid of 3 lanes gives addedCount 1, so that module is
    // revealed. A load with 10 new modules keeps the old revealed address, which usually no longer
    // exists.
    if (!oldLanes.empty() && addedCount == 1) revealed = added;

    for (LaneViewModel* lane : laneViewModels) {
        const auto& modules = lane->laneModules();
        // A lane takes the offset of its first module that an old lane held; a lane with none
        // starts at 0.
        double offset = 0;
        for (const std::shared_ptr<VemoModule>& module : modules) {
            if (const auto found = offsetOfModule.find(module->address());
                found != offsetOfModule.end()) {
                offset = found->second;
                break;
            }
        }
        // -1 when the revealed module is not in this lane.
        int revealedPosition = -1;
        for (std::size_t j = 0; j < modules.size(); ++j)
            if (revealed && modules[j]->address() == *revealed)
                revealedPosition = static_cast<int>(j);
        lane->setStripPlace(offset, revealedPosition);
    }
}

void ModuleGridViewModel::laneInputDidChange(std::size_t laneIndex, const LaneRouting& input) {
    // An index past the current lane view models is ignored rather than guarded against elsewhere.
    if (laneIndex < laneViewModels.size()) laneViewModels[laneIndex]->setInput(input);
}

void ModuleGridViewModel::laneOutputDidChange(std::size_t laneIndex, const LaneRouting& output) {
    if (laneIndex < laneViewModels.size()) laneViewModels[laneIndex]->setOutput(output);
}

void ModuleGridViewModel::allLanesExpandedDidChange(bool expanded) {
    // The lane views animate the change (expand: ease-out, collapse: ease-in, 1/6 s).
    for (LaneViewModel* lane : laneViewModels) lane->setExpanded(expanded);
}

// Stops at the first module with the modulator's address, even when that module has no editor view
// model.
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

QString ModuleGridViewModel::moduleDragType() {
    return QStringLiteral("application/x-com.tovrin.vemo.module");
}

QString ModuleGridViewModel::laneDragType() {
    return QStringLiteral("application/x-com.tovrin.vemo.lane");
}

void ModuleGridViewModel::beginModuleDrag(int lane, int position) {
    // Only the source is set; the targets are filled in while the drag moves.
    modulePaths->setSource(ModulePath{lane, position});
}

void ModuleGridViewModel::beginLaneDrag(int lane) {
    lanePaths->setSource(lane);
}

// Checks only the indices and whether the lane type admits the module type. A full target lane
// passes here; the grid refuses the move later.
bool ModuleGridViewModel::canDropModule(const ModulePath& source, int64_t targetLane) const {
    const auto laneCount = static_cast<int64_t>(laneViewModels.size());
    if (source.lane < 0 || source.lane >= laneCount || targetLane < 0 || targetLane >= laneCount)
        return false;
    const auto& modules = laneViewModels[static_cast<std::size_t>(source.lane)]->laneModules();
    if (source.position < 0 || source.position >= static_cast<int64_t>(modules.size()))
        return false;
    const ModuleType type = modules[static_cast<std::size_t>(source.position)]->info().type();
    return ModuleCategory::isAllowed(type,
                                     laneViewModels[static_cast<std::size_t>(targetLane)]->type());
}

bool ModuleGridViewModel::canDropModule(int sourceLane, int sourcePosition, int targetLane) const {
    return canDropModule(ModulePath{sourceLane, sourcePosition}, targetLane);
}

// A lane dropped on itself, or any index outside the current lanes, changes nothing. moved reports
// that moveLane was called, since moveLane returns nothing. The empty-lane target is not cleared
// here.
bool ModuleGridViewModel::performLaneDrop() {
    const std::optional<int64_t> source = lanePaths->source();
    const std::optional<int64_t> target = lanePaths->target();
    const auto laneCount = static_cast<int64_t>(laneViewModels.size());
    bool moved = false;
    if (grid && source && target && *source != *target && *source >= 0 && *target >= 0 &&
        *source < laneCount && *target < laneCount) {
        grid->moveLane(static_cast<std::size_t>(*source), static_cast<std::size_t>(*target));
        moved = true;
    }
    modulePaths->setTarget(std::nullopt);
    lanePaths->setTarget(std::nullopt);
    return moved;
}

// A target module takes precedence over an empty-lane target, and an empty lane receives the
// module at position 0. The result is the grid's own answer, so a full lane gives false.
bool ModuleGridViewModel::performModuleDrop() {
    const std::optional<ModulePath> source = modulePaths->source();
    std::optional<ModulePath> destination;
    if (source && grid) {
        if (const std::optional<ModulePath> target = modulePaths->target()) {
            if (*target != *source && canDropModule(*source, target->lane)) destination = target;
        } else if (const std::optional<int64_t> lane = modulePaths->emptyLaneTarget()) {
            if (canDropModule(*source, *lane)) destination = ModulePath{*lane, 0};
        }
    }
    // The grid moves the kernel under the graph lock and rebuilds the tree, which brings new
    // lane view models a main-loop turn later.
    const bool moved = destination && grid->moveModule(*source, *destination);
    resetDragDropPaths();
    return moved;
}

// Sources stay so a new drag simply overwrites them.
void ModuleGridViewModel::resetDragDropPaths() {
    modulePaths->setTarget(std::nullopt);
    modulePaths->setEmptyLaneTarget(std::nullopt);
    lanePaths->setTarget(std::nullopt);
}

QList<QObject*> ModuleGridViewModel::lanesList() const {
    // A copy of the pointers; the QList is rebuilt on each read.
    return {laneViewModels.begin(), laneViewModels.end()};
}

QObject* ModuleGridViewModel::polyphonyViewModelObject() const {
    return polyphony;
}

QObject* ModuleGridViewModel::modulationLinksObject() const {
    return links;
}

} // namespace vemo
