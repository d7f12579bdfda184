#include "VemoLibrary/controls/GraphDragController.h"

#include <algorithm>
#include <cmath>

namespace vemo {

GraphDragController::GraphDragController(QObject* parent) : QObject(parent) {}

void GraphDragController::setHorizontalParameter(AUParameterViewModel* parameter) {
    if (horizontal == parameter) return;
    horizontal = parameter;
    Q_EMIT parametersChanged();
}

void GraphDragController::setVerticalParameter(AUParameterViewModel* parameter) {
    if (vertical == parameter) return;
    vertical = parameter;
    Q_EMIT parametersChanged();
}

void GraphDragController::setHorizontalTravel(double points) {
    if (points == horizontalSpan || !std::isfinite(points) || points <= 0.0) return;
    horizontalSpan = points;
    Q_EMIT travelChanged();
}

void GraphDragController::setVerticalTravel(double points) {
    if (points == verticalSpan || !std::isfinite(points) || points <= 0.0) return;
    verticalSpan = points;
    Q_EMIT travelChanged();
}

void GraphDragController::press(double x, double y) {
    cancel();
    touch.press({x, y});
    taps.press({x, y});
    dragChanged({0.0, 0.0});
}

void GraphDragController::move(double x, double y) {
    if (const auto moved = touch.moveTo({x, y})) dragChanged(*moved);
}

void GraphDragController::release(double x, double y) {
    if (!touch.isActive()) return;
    move(x, y);
    touch.end();
    dragEnded();
    if (taps.release({x, y}) == 2) doubleTap();
}

void GraphDragController::cancel() {
    if (!touch.end()) return;
    taps.cancel();
    dragEnded();
}

void GraphDragController::dragChanged(QPointF translation) {
    const double dx = translation.x();
    const double dy = translation.y();
    if (mode == DragMode::None) setDragMode(DragMode::Detecting);
    if (mode == DragMode::Detecting) {
        if (dx * dx + dy * dy < deadZone) return;
        const bool isHorizontal = std::abs(dx) >= std::abs(dy);
        locked = isHorizontal ? horizontal : vertical;
        if (locked && locked->parameter()) locked->beginGesture();
        // The value at the lock, not at the press: the finger has already travelled.
        startValue = locked ? locked->value() : 0.0;
        setDragMode(isHorizontal ? DragMode::Horizontal : DragMode::Vertical);
    }
    if (!locked) return;
    const double value = mode == DragMode::Horizontal ? startValue + dx / horizontalSpan
                                                      : startValue - dy / verticalSpan;
    locked->updateFromGesture(ParameterGestureEvent::changed(std::clamp(value, 0.0, 1.0)));
}

void GraphDragController::dragEnded() {
    if ((mode == DragMode::Horizontal || mode == DragMode::Vertical) && locked &&
        locked->parameter())
        locked->updateFromGesture(ParameterGestureEvent::ended());
    setDragMode(DragMode::None);
}

void GraphDragController::doubleTap() {
    // The plain setter: no originator and no touch or release, so every control follows.
    AUParameterViewModel* const first = horizontal.data();
    AUParameterViewModel* const second = vertical.data() != first ? vertical.data() : nullptr;
    for (AUParameterViewModel* parameter : {first, second})
        if (parameter)
            if (const auto bound = parameter->parameter()) bound->setValue(bound->defaultValue());
}

void GraphDragController::setDragMode(DragMode dragMode) {
    if (mode == dragMode) return;
    mode = dragMode;
    Q_EMIT dragModeChanged();
}

} // namespace vemo
