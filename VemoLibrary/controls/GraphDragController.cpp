/*
 * Turns the translations a DragTapGesture reports into gesture events on parameter view models:
 * the first change enters Detecting, a move past the dead zone locks an axis, and each later
 * change sets the locked parameter from its start value plus the scaled translation. Parameters
 * are held through QPointer, so one destroyed mid-drag reads as null and is skipped.
 */
#include "VemoLibrary/controls/GraphDragController.h"

#include <algorithm>
#include <cmath>

namespace vemo {

namespace {

// A view model without a bound AUParameter gets no gesture events.
bool isBound(const AUParameterViewModel* parameter) {
    return parameter != nullptr && parameter->parameter() != nullptr;
}

void begin(AUParameterViewModel* parameter) {
    if (isBound(parameter)) parameter->beginGesture();
}

void end(AUParameterViewModel* parameter) {
    if (isBound(parameter)) parameter->updateFromGesture(ParameterGestureEvent::ended());
}

} // namespace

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

void GraphDragController::setAxisParameter(AUParameterViewModel* parameter) {
    if (axis == parameter) return;
    axis = parameter;
    Q_EMIT parametersChanged();
}

void GraphDragController::setHorizontalTravel(double points) {
    // The travel divides the translation in dragChanged, so zero, negative and non-finite values
    // are ignored.
    if (points == horizontalSpan || !std::isfinite(points) || points <= 0.0) return;
    horizontalSpan = points;
    Q_EMIT travelChanged();
}

void GraphDragController::setVerticalTravel(double points) {
    if (points == verticalSpan || !std::isfinite(points) || points <= 0.0) return;
    verticalSpan = points;
    Q_EMIT travelChanged();
}

void GraphDragController::dragChanged(QPointF translation) {
    const double dx = translation.x();
    const double dy = translation.y();
    if (mode == DragMode::None) {
        setDragMode(DragMode::Detecting);
        // Decided once per drag, from whether an axis parameter is set at its first change.
        touchedAll = axis != nullptr;
        if (touchedAll) touchAll();
    }
    if (mode == DragMode::Detecting) {
        // deadZone is compared with the squared distance: a translation of (5, 5) gives 50 and
        // locks, (5, 4) gives 41 and keeps detecting.
        if (dx * dx + dy * dy < deadZone) return;
        const bool isHorizontal = std::abs(dx) >= std::abs(dy);
        locked = isHorizontal ? horizontal : vertical;
        if (touchedAll) {
            lockAxis(isHorizontal);
        } else {
            begin(locked);
            // The value at the lock, not at the press: the finger has already travelled.
            startValue = locked ? locked->value() : 0.0;
        }
        setDragMode(isHorizontal ? DragMode::Horizontal : DragMode::Vertical);
    }
    if (!locked) return;
    // With a travel of 160, a start value of 0.5 and dx of 40 the value becomes 0.75; dy is
    // negated unless downward drags raise.
    const double value = mode == DragMode::Horizontal
                             ? startValue + dx / horizontalSpan
                             : startValue + (raisesDownward ? dy : -dy) / verticalSpan;
    locked->updateFromGesture(ParameterGestureEvent::changed(std::clamp(value, 0.0, 1.0)));
}

void GraphDragController::touchAll() {
    horizontalStart = horizontal ? horizontal->value() : 0.0;
    verticalStart = vertical ? vertical->value() : 0.0;
    for (AUParameterViewModel* parameter : dragged()) begin(parameter);
    begin(axis);
}

void GraphDragController::lockAxis(bool isHorizontal) {
    AUParameterViewModel* const other = isHorizontal ? vertical : horizontal;
    // When one parameter serves both axes it is the locked one, so it stays touched.
    if (other != locked) end(other);
    startValue = isHorizontal ? horizontalStart : verticalStart;
    if (!isBound(axis)) return;
    // The axis parameter is set and released at once; it is never dragged.
    axis->updateFromGesture(
        ParameterGestureEvent::changed(isHorizontal ? horizontalAxis : verticalAxis));
    axis->updateFromGesture(ParameterGestureEvent::ended());
}

void GraphDragController::dragEnded() {
    if (mode == DragMode::Horizontal || mode == DragMode::Vertical) {
        end(locked);
    } else if (mode == DragMode::Detecting && touchedAll) {
        for (AUParameterViewModel* parameter : dragged()) end(parameter);
        end(axis);
    }
    touchedAll = false;
    setDragMode(DragMode::None);
}

std::array<AUParameterViewModel*, 2> GraphDragController::dragged() const {
    AUParameterViewModel* const first = horizontal.data();
    // When both axes share one parameter the second slot is null, so it is touched and released
    // once.
    return {first, vertical.data() != first ? vertical.data() : nullptr};
}

void GraphDragController::doubleTap() {
    // The plain setter: no originator and no touch or release, so every control follows.
    const auto [first, second] = dragged();
    // The axis parameter is skipped when it is also a dragged one, so nothing is reset twice.
    AUParameterViewModel* const third = axis != first && axis != second ? axis.data() : nullptr;
    for (AUParameterViewModel* parameter : {first, second, third})
        if (parameter)
            if (const auto bound = parameter->parameter()) bound->setValue(bound->defaultValue());
}

void GraphDragController::setDragMode(DragMode dragMode) {
    if (mode == dragMode) return;
    mode = dragMode;
    Q_EMIT dragModeChanged();
}

} // namespace vemo
