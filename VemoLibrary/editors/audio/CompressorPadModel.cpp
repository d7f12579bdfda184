/*
 * Implements the Compressor pad. Four non-owning view model pointers, set from QML, feed a
 * transfer curve graph. The gesture callbacks move threshold and ratio relative to their values at
 * the start of the drag.
 */
#include "VemoLibrary/editors/audio/CompressorPadModel.h"

#include <algorithm>
#include <cmath>

namespace vemo {

CompressorPadModel::CompressorPadModel(QObject* parent) : QObject(parent) {
    curve = new FunctionGraphViewModel<CompressorTransfer>(
        [this] { return transfer(); },
        [](const CompressorTransfer& transfer, double x, double) {
            // Maps x to input dB as (x − 1) × 50, so x = 0 is −50 dB, x = 0.5 is −25 dB and x = 1
            // is 0 dB. The second argument is ignored.
            return transfer.output((x - 1.0) * -lowestLevel);
        },
        this);
}

void CompressorPadModel::setParameter(QPointer<AUParameterViewModel>& field,
                                      AUParameterViewModel* parameter) {
    // Setting the same pointer again emits nothing.
    if (field == parameter) return;
    field = parameter;
    Q_EMIT parametersChanged();
}

void CompressorPadModel::setThreshold(AUParameterViewModel* parameter) {
    setParameter(thresholdModel, parameter);
}
void CompressorPadModel::setRatio(AUParameterViewModel* parameter) {
    setParameter(ratioModel, parameter);
}
void CompressorPadModel::setKnee(AUParameterViewModel* parameter) {
    setParameter(kneeModel, parameter);
}
void CompressorPadModel::setMakeUp(AUParameterViewModel* parameter) {
    setParameter(makeUpModel, parameter);
}

void CompressorPadModel::setSize(double size) {
    // NaN, infinite and negative sizes are ignored. A size of 0 is kept, and drags then leave both
    // values where they started.
    if (size == side || !std::isfinite(size) || size < 0.0) return;
    side = size;
    Q_EMIT sizeChanged();
}

CompressorTransfer CompressorPadModel::transfer() const {
    const auto value = [](const QPointer<AUParameterViewModel>& model) {
        // A missing view model reads as normalized 0.
        return model ? model->value() : 0.0;
    };
    return CompressorTransfer::fromNormalized(value(thresholdModel), value(ratioModel),
                                              value(kneeModel), value(makeUpModel));
}

void CompressorPadModel::dragChanged(QPointF translation) {
    // The first change of a drag starts gestures on the bound parameters and records the start
    // values; isDragging reports whether those values are present.
    if (!thresholdStartValue || !ratioStartValue) {
        for (AUParameterViewModel* parameter : {thresholdModel.data(), ratioModel.data()})
            if (parameter && parameter->parameter()) parameter->beginGesture();
        thresholdStartValue = thresholdModel ? thresholdModel->value() : 0.0;
        ratioStartValue = ratioModel ? ratioModel->value() : 0.0;
        Q_EMIT isDraggingChanged();
    }
    // Example: side 200 and translation (50, −100) give dx 0.25 and dy −0.5, so threshold 0.4
    // becomes 0.65 and ratio 0.3 becomes 0.8. Screen y grows downward, hence the minus for ratio.
    const double dx = side > 0.0 ? translation.x() / side : 0.0;
    const double dy = side > 0.0 ? translation.y() / side : 0.0;
    if (thresholdModel)
        thresholdModel->updateFromGesture(
            ParameterGestureEvent::changed(std::clamp(*thresholdStartValue + dx, 0.0, 1.0)));
    if (ratioModel)
        ratioModel->updateFromGesture(
            ParameterGestureEvent::changed(std::clamp(*ratioStartValue - dy, 0.0, 1.0)));
}

void CompressorPadModel::dragEnded() {
    // A release that came without a preceding change does nothing here.
    if (!thresholdStartValue) return;
    for (AUParameterViewModel* parameter : {thresholdModel.data(), ratioModel.data()})
        if (parameter) parameter->updateFromGesture(ParameterGestureEvent::ended());
    thresholdStartValue.reset();
    ratioStartValue.reset();
    Q_EMIT isDraggingChanged();
}

// Absent view models and view models with no bound parameter are skipped.
void CompressorPadModel::doubleTap() {
    for (AUParameterViewModel* parameter : {thresholdModel.data(), ratioModel.data()})
        if (parameter)
            if (const auto bound = parameter->parameter()) bound->setValue(bound->defaultValue());
}

} // namespace vemo
