/*
 * Holds one drag's source, target and empty-lane paths and exposes each to QML as a lane/position
 * map or a number, undefined when empty; each setter emits only on a real change.
 */
#include "VemoLibrary/grid/ModuleDragDropPaths.h"

#include <QVariantMap>

namespace vemo {

namespace {

QVariant pathValue(const std::optional<ModulePath>& path) {
    if (!path) return {};
    return QVariantMap{{QStringLiteral("lane"), QVariant::fromValue(path->lane)},
                       {QStringLiteral("position"), QVariant::fromValue(path->position)}};
}

} // namespace

void ModuleDragDropPaths::setSource(std::optional<ModulePath> source) {
    const bool changed = sourcePath != source;
    sourcePath = source;
    if (changed) Q_EMIT sourceChanged();
    // Runs even when the source is unchanged: source and target {1, 2} clear the target and emit
    // targetChanged, while two empty paths make setTarget return early.
    if (targetPath == sourcePath) setTarget(std::nullopt);
}

void ModuleDragDropPaths::setTarget(std::optional<ModulePath> target) {
    if (targetPath == target) return;
    targetPath = target;
    Q_EMIT targetChanged();
}

void ModuleDragDropPaths::setEmptyLaneTarget(std::optional<int64_t> lane) {
    if (emptyLane == lane) return;
    emptyLane = lane;
    Q_EMIT emptyLaneTargetChanged();
}

bool ModuleDragDropPaths::isTarget(int lane, int position) const {
    // An empty target never equals a constructed path, so without a target this is false for every
    // module.
    return targetPath == ModulePath{lane, position};
}

QVariant ModuleDragDropPaths::sourceValue() const {
    return pathValue(sourcePath);
}

QVariant ModuleDragDropPaths::targetValue() const {
    return pathValue(targetPath);
}

QVariant ModuleDragDropPaths::emptyLaneTargetValue() const {
    return emptyLane ? QVariant::fromValue(*emptyLane) : QVariant();
}

} // namespace vemo
