/*
 * Acts for one drop area of the module grid: either a module slot or a whole lane, chosen by
 * laneForm. Enter and exit events write the hovered slot or lane into the grid's drag-and-drop
 * paths. The opacities read those paths back, so every area that matches the current drag dims to
 * 0.5. perform hands the drop to the grid. Only drags that the grid recognises as its own, of
 * module or lane type, have any effect.
 */
#include "VemoLibrary/main/ModuleOrLaneDropDelegate.h"

namespace vemo {

ModuleOrLaneDropDelegate::ModuleOrLaneDropDelegate(QObject* parent) : QObject(parent) {}

void ModuleOrLaneDropDelegate::setModuleGrid(ModuleGridViewModel* moduleGrid) {
    if (grid == moduleGrid) return;
    // Connections to an earlier grid are dropped, so its drags no longer reach this area.
    for (const QMetaObject::Connection& connection : connections) disconnect(connection);
    connections.clear();
    grid = moduleGrid;
    if (grid) {
        // Every path or lanes change can move the target on or off this area, so each one
        // re-announces the opacity.
        const auto changed = [this] { Q_EMIT dropHintOpacityChanged(); };
        ModuleDragDropPaths* paths = grid->moduleDragDropPaths();
        connections << connect(paths, &ModuleDragDropPaths::sourceChanged, this, changed);
        connections << connect(paths, &ModuleDragDropPaths::targetChanged, this, changed);
        connections << connect(paths, &ModuleDragDropPaths::emptyLaneTargetChanged, this, changed);
        connections << connect(grid->laneDragDropPaths(), &LaneDragDropPaths::targetChanged, this,
                               changed);
        connections << connect(grid, &ModuleGridViewModel::lanesChanged, this, changed);
    }
    Q_EMIT moduleGridChanged();
    Q_EMIT dropHintOpacityChanged();
}

void ModuleOrLaneDropDelegate::setLane(int lane) {
    if (laneIndex == lane) return;
    laneIndex = lane;
    // The opacities compare this area's lane and position with the drag targets, so they may
    // change with them.
    Q_EMIT pathChanged();
    Q_EMIT dropHintOpacityChanged();
}

void ModuleOrLaneDropDelegate::setPosition(int position) {
    if (modulePosition == position) return;
    modulePosition = position;
    Q_EMIT pathChanged();
    Q_EMIT dropHintOpacityChanged();
}

void ModuleOrLaneDropDelegate::setLaneForm(bool isLaneForm) {
    if (laneForm == isLaneForm) return;
    laneForm = isLaneForm;
    Q_EMIT pathChanged();
    Q_EMIT dropHintOpacityChanged();
}

void ModuleOrLaneDropDelegate::setLaneEmpty(bool isLaneEmpty) {
    if (laneEmpty == isLaneEmpty) return;
    laneEmpty = isLaneEmpty;
    Q_EMIT pathChanged();
    Q_EMIT dropHintOpacityChanged();
}

double ModuleOrLaneDropDelegate::laneOpacity() const {
    // A module-form area never dims as a lane.
    if (!grid || !laneForm) return 1.0;
    // A lane dragged over this lane dims it, whether or not the move is allowed.
    if (grid->laneDragDropPaths()->target() == laneIndex) return 0.5;
    const ModuleDragDropPaths& paths = *grid->moduleDragDropPaths();
    if (paths.emptyLaneTarget() != laneIndex || !paths.source()) return 1.0;
    // A module hovering over this empty lane dims it only if the grid accepts the module there.
    return grid->canDropModule(*paths.source(), laneIndex) ? 0.5 : 1.0;
}

double ModuleOrLaneDropDelegate::dropHintOpacity() const {
    // A lane-form area has no module drop hint.
    if (!grid || laneForm) return 1.0;
    const ModuleDragDropPaths& paths = *grid->moduleDragDropPaths();
    if (paths.target() != ModulePath{laneIndex, modulePosition} || !paths.source()) return 1.0;
    return grid->canDropModule(*paths.source(), laneIndex) ? 0.5 : 1.0;
}

bool ModuleOrLaneDropDelegate::isLaneItem(const QStringList& keys) {
    return keys.contains(ModuleGridViewModel::laneDragType());
}

bool ModuleOrLaneDropDelegate::validate(const QStringList& keys) const {
    // Foreign drags, and own drags of other types, are ignored by entering, exiting and dropping
    // alike.
    return grid && grid->isOwnDrag(keys) &&
           (keys.contains(ModuleGridViewModel::moduleDragType()) || isLaneItem(keys));
}

void ModuleOrLaneDropDelegate::entered(const QStringList& keys) {
    if (!validate(keys)) return;
    // A lane drag targets the lane whatever form this area has. A module drag over a lane-form
    // area counts only when the lane is empty.
    if (isLaneItem(keys))
        grid->laneDragDropPaths()->setTarget(laneIndex);
    else if (!laneForm)
        grid->moduleDragDropPaths()->setTarget(ModulePath{laneIndex, modulePosition});
    else if (laneEmpty)
        grid->moduleDragDropPaths()->setEmptyLaneTarget(laneIndex);
}

void ModuleOrLaneDropDelegate::exited(const QStringList& keys) {
    if (!validate(keys)) return;
    // Unlike entered, a lane-form exit clears the empty-lane target even when this lane is not
    // empty.
    if (isLaneItem(keys))
        grid->laneDragDropPaths()->setTarget(std::nullopt);
    else if (!laneForm)
        grid->moduleDragDropPaths()->setTarget(std::nullopt);
    else
        grid->moduleDragDropPaths()->setEmptyLaneTarget(std::nullopt);
}

bool ModuleOrLaneDropDelegate::perform(const QStringList& keys) {
    if (!validate(keys)) return false;
    if (isLaneItem(keys)) return grid->performLaneDrop();
    // A module dropped on a lane area that already holds modules is refused; the module slots take
    // those drops.
    if (laneForm && !laneEmpty) return false;
    return grid->performModuleDrop();
}

} // namespace vemo
