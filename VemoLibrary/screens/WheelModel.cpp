/*
 * Turns presses, moves and releases in the wheel's own coordinates into a position from 0 to 1 and
 * reports it through changed. The geometry setters and the ControlMeasures lengths decide the
 * thumb's size and placement.
 */
#include "VemoLibrary/screens/WheelModel.h"

#include <algorithm>
#include <cmath>

namespace vemo {

WheelModel::WheelModel(QObject* parent) : ControlMeasures(parent) {
    connect(this, &ControlMeasures::unitLengthChanged, this, &WheelModel::geometryChanged);
    connect(this, &ControlMeasures::touchTargetChanged, this, &WheelModel::geometryChanged);
    // thumbY depends on the geometry but notifies through valueChanged, so every geometry change
    // is passed on as a value change as well.
    connect(this, &WheelModel::geometryChanged, this, &WheelModel::valueChanged);
}

void WheelModel::setWidthScale(double widthScale) {
    if (!std::isfinite(widthScale) || scale == widthScale) return;
    scale = widthScale;
    Q_EMIT geometryChanged();
}

void WheelModel::setHeight(double height) {
    if (!std::isfinite(height) || trackHeight == height) return;
    trackHeight = height;
    Q_EMIT geometryChanged();
}

void WheelModel::setResetsToMiddle(bool resetsToMiddle) {
    if (resets == resetsToMiddle) return;
    resets = resetsToMiddle;
    Q_EMIT geometryChanged();
}

// For H 100, u 10 and s 1, the thumb is 18.75 across and travels 80, so value 0.5 puts its top at
// 40.625 and value 1 puts it at 0.625.
double WheelModel::thumbY() const {
    return (trackHeight - thumbDiameter()) / 2.0 + (0.5 - position) * travel();
}

void WheelModel::setValue(double value) {
    if (position == value) return;
    position = value;
    Q_EMIT valueChanged();
}

void WheelModel::appear() {
    if (resets) setValue(0.5);
}

void WheelModel::press(double, double y) {
    // A second press during a drag is ignored and the first start is kept.
    if (startValue) return;
    startValue = position;
    startY = y;
    Q_EMIT isDraggingChanged();
}

void WheelModel::move(double, double y) {
    if (!startValue) return;
    // A wheel shorter than its thumb has no travel: it stays where it is.
    const double length = travel();
    if (length > 0.0 && std::isfinite(y))
        setValue(std::clamp(*startValue - (y - startY) / length, 0.0, 1.0));
    Q_EMIT changed(position);
}

void WheelModel::release(double, double) {
    // The last move has placed the thumb already; the release only ends the drag.
    if (startValue) end();
}

void WheelModel::cancel() {
    if (startValue) end();
}

void WheelModel::end() {
    startValue.reset();
    Q_EMIT isDraggingChanged();
    if (resets) setValue(0.5);
    Q_EMIT changed(position);
}

} // namespace vemo
