/*
 * Backs the Add Lane menu. It follows a ModuleGridViewModel set from QML and forwards that view
 * model's lanesChanged, so QML rereads isShown and isGridEmpty. It lists one row per lane type and
 * appends a lane of the chosen type to the grid. The lane count is read fresh from the grid on
 * every call, and is 0 when there is no view model or no grid.
 */
#include "VemoLibrary/main/AddLaneMenuModel.h"

#include "VemoLibrary/grid/LaneTypeNames.h"
#include "VemoLibrary/grid/ModuleGrid.h"
#include "VemoLibrary/grid/ModuleLanes.h"

namespace vemo {

AddLaneMenuModel::AddLaneMenuModel(QObject* parent) : QObject(parent) {}

void AddLaneMenuModel::setModuleGrid(ModuleGridViewModel* moduleGrid) {
    // Setting the same view model again returns before the emit. Otherwise the old connection is
    // dropped first, so a replaced grid's lane changes stop reaching this menu.
    if (viewModel == moduleGrid) return;
    disconnect(lanes);
    viewModel = moduleGrid;
    if (viewModel)
        lanes = connect(viewModel, &ModuleGridViewModel::lanesChanged, this,
                        &AddLaneMenuModel::lanesChanged);
    // Emitted even when the view model is cleared to null, because the moduleGrid property shares
    // this notify signal with the flags.
    Q_EMIT lanesChanged();
}

std::size_t AddLaneMenuModel::laneCount() const {
    ModuleGrid* grid = viewModel ? viewModel->moduleGrid() : nullptr;
    return grid ? grid->lanes().lanes.size() : 0;
}

bool AddLaneMenuModel::isShown() const {
    return viewModel && viewModel->moduleGrid() && laneCount() < ModuleLanes::maxLaneCount;
}

bool AddLaneMenuModel::isGridEmpty() const {
    return laneCount() == 0;
}

QVariantList AddLaneMenuModel::entries() {
    QVariantList rows;
    for (const ModuleLaneType type : allLaneTypes())
        rows << QVariantMap{{"kind", "entry"},
                            {"id", static_cast<int>(type)},
                            {"title", laneTypeName(type)},
                            {"icon", QString()},
                            {"checked", false},
                            {"enabled", true}};
    return rows;
}

void AddLaneMenuModel::addLane(int typeId) {
    ModuleGrid* grid = viewModel ? viewModel->moduleGrid() : nullptr;
    // Only ids from 0 up to midi's number pass. The new lane goes at index laneCount(), after the
    // last lane.
    if (!grid || typeId < 0 || typeId > static_cast<int>(ModuleLaneType::midi)) return;
    grid->insertLane(static_cast<ModuleLaneType>(typeId), laneCount());
}

} // namespace vemo
