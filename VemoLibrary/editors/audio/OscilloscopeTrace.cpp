#include "VemoLibrary/editors/audio/OscilloscopeTrace.h"

#include "VemoLibrary/editors/audio/OscilloscopeModuleViewModel.h"

#include <QPainter>

#include <cmath>

namespace vemo {

OscilloscopeTrace::OscilloscopeTrace(QQuickItem* parent) : QQuickPaintedItem(parent) {}

void OscilloscopeTrace::setViewModel(OscilloscopeModuleViewModel* viewModel) {
    if (model == viewModel) return;
    model = viewModel;
    Q_EMIT viewModelChanged();
    update();
}

void OscilloscopeTrace::setPullCounter(qint64 pullCounter) {
    if (counter == pullCounter) return;
    counter = pullCounter;
    Q_EMIT pullCounterChanged();
    update();
}

void OscilloscopeTrace::setStep(double step) {
    if (stepLength == step) return;
    stepLength = step;
    Q_EMIT styleChanged();
    update();
}

void OscilloscopeTrace::setLineWidth(double lineWidth) {
    if (width_ == lineWidth) return;
    width_ = lineWidth;
    Q_EMIT styleChanged();
    update();
}

void OscilloscopeTrace::setColor(const QColor& color) {
    if (lineColor == color) return;
    lineColor = color;
    Q_EMIT styleChanged();
    update();
}

void OscilloscopeTrace::paint(QPainter* painter) {
    if (!model) return;
    const double half = height() / 2.0;
    const int count = model->valueCount();
    for (int i = 0; i < count; ++i) {
        // Each line starts at its value's point, so that at zoom 1 it fills one
        // pixel column. A negative value (the kernel sends none) spans the same
        // line as its magnitude.
        const double length = std::abs(model->valueInAgeOrder(i)) * half;
        if (!(length > 0)) continue;
        painter->fillRect(QRectF(stepLength * i, half - length, width_, 2.0 * length), lineColor);
    }
}

} // namespace vemo
