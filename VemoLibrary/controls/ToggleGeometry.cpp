/*
 * Routes unit length, touch target and the on state into the one geometryChanged signal, since
 * every size the toggles read derives from them.
 */
#include "VemoLibrary/controls/ToggleGeometry.h"

namespace vemo {

ToggleGeometry::ToggleGeometry(QObject* parent) : ControlMeasures(parent) {
    connect(this, &ControlMeasures::unitLengthChanged, this, &ToggleGeometry::geometryChanged);
    connect(this, &ControlMeasures::touchTargetChanged, this, &ToggleGeometry::geometryChanged);
}

void ToggleGeometry::setOn(bool isOn) {
    if (isOn == on) return;
    on = isOn;
    Q_EMIT geometryChanged();
}

} // namespace vemo
