/*
 * Maps the scope's drag, relayed through DragTapGesture's overrides, onto two ParameterViewModels:
 * horizontal travel to rate and vertical travel to depth. Each is set as a 0-to-1 position offset
 * from its value at the first move. rateStart and depthStart hold those values and double as the
 * dragging flag; dragChanged sets them on its first call and dragEnded clears them. Replacing
 * either parameter cancels the gesture first.
 */
#include "VemoLibrary/main/ModulatorOscilloscopeGesture.h"

#include "VemoLibrary/main/ModulatorOscilloscopeViewModel.h"

#include <algorithm>
#include <cmath>

namespace vemo {

namespace {
// NaN would slip through std::clamp, so it becomes 0.
double clampedPosition(double value) {
    return std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
}
} // namespace

ModulatorOscilloscopeGesture::ModulatorOscilloscopeGesture(QObject* parent)
    : ControlMeasures(parent) {}

void ModulatorOscilloscopeGesture::setRate(ParameterViewModel* rate) {
    if (rateModel == rate) return;
    // The gesture is cancelled before the swap, so a drag begun on the old parameter does not
    // continue on the new one.
    cancel();
    rateModel = rate;
    Q_EMIT parametersChanged();
}

void ModulatorOscilloscopeGesture::setDepth(ParameterViewModel* depth) {
    if (depthModel == depth) return;
    cancel();
    depthModel = depth;
    Q_EMIT parametersChanged();
}

void ModulatorOscilloscopeGesture::setZoomScalingFactor(double newZoom) {
    // Zero, negative and non-finite zooms are ignored, which keeps the width divisor in
    // dragChanged positive and finite.
    if (newZoom == zoom || !std::isfinite(newZoom) || newZoom <= 0.0) return;
    zoom = newZoom;
    Q_EMIT zoomScalingFactorChanged();
}

void ModulatorOscilloscopeGesture::dragChanged(QPointF translation) {
    // An empty start means this is the drag's first move; both starts are set together below.
    const bool starts = !rateStart || !depthStart;
    if (starts) {
        // Each model ignores the touch without a bound parameter.
        for (ParameterViewModel* model : {rateModel.data(), depthModel.data()})
            if (model) model->updateFromGesture(ParameterGestureEvent::began());
        // A missing model contributes a start of 0, and its updates below are skipped.
        rateStart = rateModel ? rateModel->value() : 0.0;
        depthStart = depthModel ? depthModel->value() : 0.0;
    }
    const double width = static_cast<double>(ModulatorOscilloscopeViewModel::sampleCount) * zoom;
    // Example: with unitLength 16 the height is 124 points, so dragging up 31 points adds 0.25 to
    // depth.
    const double height = 7.75 * unitLength();
    if (rateModel)
        rateModel->updateFromGesture(
            ParameterGestureEvent::changed(clampedPosition(*rateStart + translation.x() / width)));
    if (depthModel)
        depthModel->updateFromGesture(ParameterGestureEvent::changed(
            clampedPosition(*depthStart + translation.y() / -height)));
    // Fired once per drag, after the starts exist, so isDragging already reads true.
    if (starts) Q_EMIT isDraggingChanged();
}

void ModulatorOscilloscopeGesture::dragEnded() {
    // Without a start no began was sent, so no ended is sent either.
    if (!rateStart) return;
    // A list commits its index, then the release; both skipped without a bound parameter.
    for (ParameterViewModel* model : {rateModel.data(), depthModel.data()})
        if (model) model->updateFromGesture(ParameterGestureEvent::ended());
    rateStart.reset();
    depthStart.reset();
    Q_EMIT isDraggingChanged();
}

void ModulatorOscilloscopeGesture::doubleTap() {
    // Resets each bound parameter whether or not a drag is under way.
    for (ParameterViewModel* model : {rateModel.data(), depthModel.data()})
        if (model) model->resetToDefault();
}

} // namespace vemo
