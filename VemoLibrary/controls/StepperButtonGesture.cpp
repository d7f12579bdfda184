/*
 * Turns press, move, release and cancel calls from one stepper button into local updates of a
 * parameter view model. A press begins an edit, a vertical drag past a dead zone scrubs from the
 * starting position, and a release without a drag steps once in the button's direction. touch
 * reports the total translation; changed and ended write began, value or index, and ended events.
 * The step size is read when the view model is set, and isAtLimitChanged follows the view model's
 * value, index and item count signals.
 */
#include "VemoLibrary/controls/StepperButtonGesture.h"

#include <algorithm>
#include <cmath>

namespace vemo {

StepperButtonGesture::StepperButtonGesture(QObject* parent) : ControlMeasures(parent) {}

void StepperButtonGesture::setParameter(ParameterViewModel* parameter) {
    if (model == parameter) return;
    // Cuts every connection from the old view model to this object, so its signals stop reaching
    // isAtLimitChanged.
    if (model) disconnect(model, nullptr, this, nullptr);
    model = parameter;
    step = model ? model->stepSize() : std::nullopt;
    if (model) {
        for (const auto signal :
             {&ParameterViewModel::selectedIndexChanged, &ParameterViewModel::valueChanged,
              &ParameterViewModel::itemCountChanged})
            connect(model, signal, this, &StepperButtonGesture::isAtLimitChanged);
    }
    Q_EMIT parameterChanged();
    Q_EMIT isAtLimitChanged();
}

void StepperButtonGesture::setButtonType(StepperButtonType type) {
    if (kind == type) return;
    kind = type;
    Q_EMIT typeChanged();
    Q_EMIT isAtLimitChanged();
}

void StepperButtonGesture::setTypeName(const QString& name) {
    if (const auto type = stepperButtonTypeFromName(name)) setButtonType(*type);
}

bool StepperButtonGesture::isEnabled() const {
    return model && (step || model->valueFormat() == ParameterValueFormat::list);
}

bool StepperButtonGesture::isAtLimit() const {
    if (!canMove()) return true;
    const bool up = stepsUp(kind);
    if (step) return up ? model->value() >= 1.0 : model->value() <= 0.0;
    return up ? model->selectedIndex() >= model->itemCount() - 1 : model->selectedIndex() <= 0;
}

bool StepperButtonGesture::canMove() const {
    return isEnabled() && (step || model->itemCount() >= 2);
}

void StepperButtonGesture::press(double x, double y) {
    // A new press first ends any touch still open, so each began is matched by an ended.
    cancel();
    if (!isEnabled()) return;
    touch.press({x, y});
    changed({0.0, 0.0});
}

void StepperButtonGesture::move(double x, double y) {
    if (const auto moved = touch.moveTo({x, y})) changed(*moved);
}

void StepperButtonGesture::release(double x, double y) {
    if (!touch.isActive()) return;
    move(x, y);
    touch.end();
    ended();
}

void StepperButtonGesture::cancel() {
    if (touch.end()) ended();
}

double StepperButtonGesture::startPosition() const {
    if (step) return model->value();
    const int last = model->itemCount() - 1;
    // Maps the selected index onto 0...1: item 2 of 5 starts at 0.5, and a list of one item starts
    // at 0.
    return last > 0 ? static_cast<double>(model->selectedIndex()) / last : 0.0;
}

void StepperButtonGesture::changed(QPointF total) {
    if (!model) return;
    // Until the drag starts, every change begins the gesture again.
    if (!translation) {
        gestureValue = startPosition();
        model->updateLocally(ParameterValueEvent::began());
        setOpacity(0.5);
    }
    const double u = unitLength();
    if (std::abs(total.y()) > touchTarget() * 0.25 && !dragging) {
        translation = total; // the movement inside the dead zone does not count
        dragging = true;
    }
    if (!dragging || !canMove()) return;
    const double previousHeight = translation ? translation->y() : 0.0;
    // The finger's horizontal offset slows the scrub. At x = 6 u the divisor is 10 u × 2 = 20 u;
    // anywhere up to 3 u right of the press it stays 10 u.
    const double divisor = 10.0 * u * std::max(1.0 + (total.x() - 3.0 * u) / (3.0 * u), 1.0);
    // Upward motion (y decreasing) raises the value. gestureValue itself stays unclamped, so a
    // finger that overshoots must first come back across the overshoot.
    gestureValue += (previousHeight - total.y()) / divisor;
    const double g = std::clamp(gestureValue, 0.0, 1.0);
    if (step) {
        model->updateLocally(ParameterValueEvent::ofValue(g));
    } else {
        // Truncates: with 5 items, g = 0.6 gives 2.4, so index 2.
        const auto index = static_cast<int64_t>(g * (model->itemCount() - 1));
        model->updateLocally(ParameterValueEvent::ofIndex(index));
    }
    translation = total;
}

void StepperButtonGesture::ended() {
    if (model) {
        // A touch that never dragged is a tap: one step, unless the button is at its limit.
        if (!dragging && !isAtLimit()) {
            const bool up = stepsUp(kind);
            if (step) {
                const double v = model->value() + (up ? *step : -*step);
                model->updateLocally(ParameterValueEvent::ofValue(std::clamp(v, 0.0, 1.0)));
            } else {
                const int i = model->selectedIndex() + (up ? 1 : -1);
                // isAtLimit has already ruled out leaving 0 to itemCount − 1.
                model->updateLocally(ParameterValueEvent::ofIndex(i));
            }
        }
        model->updateLocally(ParameterValueEvent::ended());
    }
    setOpacity(1.0);
    translation.reset();
    dragging = false;
    // The touch may have left the value at a limit, or just away from one.
    Q_EMIT isAtLimitChanged();
}

void StepperButtonGesture::setOpacity(double opacity) {
    if (touchOpacity == opacity) return;
    touchOpacity = opacity;
    Q_EMIT opacityChanged();
}

} // namespace vemo
