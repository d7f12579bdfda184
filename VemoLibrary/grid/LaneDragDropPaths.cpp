/*
 * Holds the source and target lane of one drag. Each setter signals only a real change, and a new
 * source clears a target equal to it.
 */
#include "VemoLibrary/grid/LaneDragDropPaths.h"

namespace vemo {

void LaneDragDropPaths::setSource(std::optional<int64_t> source) {
    const bool changed = sourceLane != source;
    sourceLane = source;
    if (changed) Q_EMIT sourceChanged();
    // Runs even when the source did not change, so an equal target is still cleared.
    if (targetLane == sourceLane) setTarget(std::nullopt);
}

void LaneDragDropPaths::setTarget(std::optional<int64_t> target) {
    if (targetLane == target) return;
    targetLane = target;
    Q_EMIT targetChanged();
}

QVariant LaneDragDropPaths::sourceValue() const {
    return sourceLane ? QVariant::fromValue(*sourceLane) : QVariant();
}

QVariant LaneDragDropPaths::targetValue() const {
    return targetLane ? QVariant::fromValue(*targetLane) : QVariant();
}

} // namespace vemo
