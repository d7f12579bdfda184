/*
 * Maps a drag on the pad to two parameter values, and the values back to drawing positions. The
 * setters connect each view model's value and UI-update signals to geometryChanged and
 * isHandleTouchedChanged. The drag callbacks open gestures on the first change, write clamped
 * values relative to startValue, and close the gestures at the end.
 */
#include "VemoLibrary/controls/XYGesture.h"

#include <algorithm>
#include <cmath>

namespace vemo {

namespace {

double clampedPosition(double position) {
    // NaN becomes 0 instead of being passed to clamp.
    return std::isnan(position) ? 0.0 : std::clamp(position, 0.0, 1.0);
}

} // namespace

XYGesture::XYGesture(QObject* parent) : ControlMeasures(parent) {
    connect(this, &ControlMeasures::unitLengthChanged, this, &XYGesture::geometryChanged);
    connect(this, &XYGesture::sizeChanged, this, &XYGesture::geometryChanged);
}

void XYGesture::setXParameter(AUParameterViewModel* parameter) {
    if (x == parameter) return;
    // The connections are kept when the same model is also the other axis, since it still drives
    // the pad.
    if (x && x != y) disconnect(x, nullptr, this, nullptr);
    x = parameter;
    observe(x);
    Q_EMIT parametersChanged();
    Q_EMIT geometryChanged();
    Q_EMIT isHandleTouchedChanged();
}

void XYGesture::setYParameter(AUParameterViewModel* parameter) {
    if (y == parameter) return;
    if (y && y != x) disconnect(y, nullptr, this, nullptr);
    y = parameter;
    observe(y);
    Q_EMIT parametersChanged();
    Q_EMIT geometryChanged();
    Q_EMIT isHandleTouchedChanged();
}

void XYGesture::observe(AUParameterViewModel* parameter) {
    if (!parameter) return;
    connect(parameter, &ParameterViewModel::valueChanged, this, &XYGesture::geometryChanged,
            Qt::UniqueConnection);
    connect(parameter, &ParameterViewModel::isUpdatingViaUIChanged, this,
            &XYGesture::isHandleTouchedChanged, Qt::UniqueConnection);
}

void XYGesture::setWidth(double width) {
    if (w == width) return;
    w = width;
    Q_EMIT sizeChanged();
}

void XYGesture::setHeight(double height) {
    if (h == height) return;
    h = height;
    Q_EMIT sizeChanged();
}

double XYGesture::lineX() const {
    const double n = normalHandleWidth();
    // Example: handle 20, width 220, value 0.5 gives 10 + 0.5·200 = 110; values 0 and 1 give 10
    // and 210.
    return n * 0.5 + (x ? x->value() : 0.0) * (w - n);
}

double XYGesture::lineY() const {
    const double n = normalHandleWidth();
    // Inverted so value 1 lies at the top, at n/2.
    return n * 0.5 + (1.0 - (y ? y->value() : 0.0)) * (h - n);
}

bool XYGesture::isHandleTouched() const {
    return x && y && x->isUpdatingViaUI() && y->isUpdatingViaUI();
}

void XYGesture::dragChanged(QPointF translation) {
    // First change only: the gestures begin, and the start values stay fixed for the rest of the
    // drag.
    if (!startValue) {
        for (AUParameterViewModel* parameter : {x.data(), y.data()})
            if (parameter && parameter->parameter()) parameter->beginGesture();
        startValue = QPointF{x ? x->value() : 0.0, y ? y->value() : 0.0};
    }
    // Over the full pad, not the handle's travel: the handle moves (w − n) / w of the finger.
    const double dx = w > 0.0 ? translation.x() / w : 0.0;
    // Example: width 200, a 50-point move right from x 0.4 gives 0.65. dy is subtracted below
    // because screen y grows downward.
    const double dy = h > 0.0 ? translation.y() / h : 0.0;
    if (x)
        x->updateFromGesture(ParameterGestureEvent::changed(clampedPosition(startValue->x() + dx)));
    if (y)
        y->updateFromGesture(ParameterGestureEvent::changed(clampedPosition(startValue->y() - dy)));
}

void XYGesture::dragEnded() {
    if (!startValue) return;
    for (AUParameterViewModel* parameter : {x.data(), y.data()}) {
        if (!parameter || !parameter->parameter()) continue;
        // List parameters also send their selected index before their gesture closes.
        if (parameter->valueFormat() == ParameterValueFormat::list) parameter->sendSelectedIndex();
        parameter->endGesture();
    }
    // Cleared so the next drag begins new gestures.
    startValue.reset();
}

void XYGesture::doubleTap() {
    // The plain setter: no originator, so both view models follow through their observers.
    for (AUParameterViewModel* parameter : {x.data(), y.data()})
        if (parameter)
            if (const auto bound = parameter->parameter()) bound->setValue(bound->defaultValue());
}

} // namespace vemo
