/*
 * Turns the drag and tap callbacks of the gesture base into view-model updates. A drag's first
 * change writes began and takes a snapshot of the model value. Every change, the first included,
 * adds the movement since the previous call, divided by the travel, to that snapshot and writes
 * the result clamped to 0...1. dragEnded writes ended and clears the stored translation, which is
 * what marks a drag as in progress. A double tap schedules a reset through the delayed call, and a
 * triple tap cancels that reset by its generation.
 */
#include "VemoLibrary/controls/ParameterGesture.h"

#include <algorithm>
#include <cmath>

namespace vemo {

void ParameterGesture::setDelayedCall(DelayedCall newDelayedCall) {
    // An empty callable falls back to the single-shot default, so doubleTap can always call
    // delayedCall.
    delayedCall = newDelayedCall ? std::move(newDelayedCall) : singleShotDelayedCall();
}

void ParameterGesture::dragChanged(QPointF total) {
    if (!model) return;
    // Having no stored translation means this is the drag's first change.
    const bool starts = !translation;
    if (starts) {
        model->updateFromGesture(ParameterGestureEvent::began());
        // The value is seeded only once per drag and later changes only add to it, so the value
        // moves relative to where it stood at the press.
        accumulated = model->value();
    }
    // translation holds the previous call's total, so the difference is this call's step; the
    // first step is measured from zero.
    const QPointF previous = translation.value_or(QPointF{0.0, 0.0});
    const double u = unitLength();
    double movement;
    double across;
    if (sliderType() == ParameterSliderType::horizontal) {
        movement = total.x() - previous.x();
        across = total.y();
    } else {
        // The y difference is negated because y grows downward and dragging up should raise the
        // value.
        movement = -(total.y() - previous.y());
        across = total.x();
    }
    double travel = measures().dragTravel;
    // Only a finger more than 3 u away on the positive side slows the drag down.
    const double factor = 1.0 + (across - 3.0 * u) / (3.0 * u);
    // For example, with u = 10 and across = 45 the factor is 1 + 15/30 = 1.5, so the travel grows
    // by half; with across at 30 or less the factor is at most 1 and the travel is unchanged.
    if (factor > 1.0) travel *= factor;
    accumulated += movement / travel;
    // A NaN would pass through std::clamp unchanged, so it is written as 0.
    const double position = std::isnan(accumulated) ? 0.0 : std::clamp(accumulated, 0.0, 1.0);
    model->updateFromGesture(ParameterGestureEvent::changed(position));
    translation = total;
    // The signal is emitted after translation is set, so isDragging already reads true when
    // listeners see it.
    if (starts) Q_EMIT isDraggingChanged();
}

void ParameterGesture::dragEnded() {
    // Without a started drag there is nothing to end, so no ended event and no signal are sent.
    if (!translation) return;
    if (model) model->updateFromGesture(ParameterGestureEvent::ended());
    // translation is reset before the signal, so isDragging reads false in handlers.
    translation.reset();
    Q_EMIT isDraggingChanged();
}

void ParameterGesture::doubleTap() {
    const uint64_t generation = ++doubleTapGeneration;
    delayedCall(resetDelayMilliseconds, this, [this, generation] {
        // The captured generation is skipped only if tripleTap recorded that same generation, so a
        // later double tap's reset still runs.
        if (cancelledResetGeneration != generation && model) model->resetToDefault();
    });
}

void ParameterGesture::tripleTap() {
    // This cancels only the reset pending from the latest double tap.
    cancelledResetGeneration = doubleTapGeneration;
    if (model) model->setInTextInputMode(true);
}

} // namespace vemo
