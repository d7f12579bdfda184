/*
 * Setters that store a new unit length or touch target and then notify. A value that is not
 * finite, or that equals the current one, is dropped and no signal fires.
 */
#include "VemoLibrary/controls/ControlMeasures.h"

#include <cmath>

namespace vemo {

void ControlMeasures::setUnitLength(double unitLength) {
    if (!std::isfinite(unitLength) || unitLength == u) return;
    u = unitLength;
    Q_EMIT unitLengthChanged();
}

void ControlMeasures::setTouchTarget(double touchTarget) {
    if (!std::isfinite(touchTarget) || touchTarget == target) return;
    target = touchTarget;
    Q_EMIT touchTargetChanged();
}

} // namespace vemo
