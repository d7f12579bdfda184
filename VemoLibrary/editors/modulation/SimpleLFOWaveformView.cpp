/*
 * Paints the icon of one Simple LFO waveform as a Qt Quick item. Each setter stores its value only
 * when it differs and then emits a change signal. The constructor connects both signals to
 * update(), so every real change repaints. paint() draws the dashed baseline and then the shape
 * polyline that SimpleLFOWaveformIcon gives for the index.
 */
#include "VemoLibrary/editors/modulation/SimpleLFOWaveformView.h"

#include "VemoLibrary/editors/modulation/SimpleLFOWaveformIcon.h"

#include <QPainter>
#include <QPen>

namespace vemo {

SimpleLFOWaveformView::SimpleLFOWaveformView(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    connect(this, &SimpleLFOWaveformView::indexChanged, this, [this] { update(); });
    connect(this, &SimpleLFOWaveformView::styleChanged, this, [this] { update(); });
}

void SimpleLFOWaveformView::setIndex(int index) {
    if (index == waveformIndex) return;
    waveformIndex = index;
    Q_EMIT indexChanged();
}

void SimpleLFOWaveformView::setUnitLength(double unitLength) {
    if (unitLength == unit) return;
    unit = unitLength;
    Q_EMIT styleChanged();
}

void SimpleLFOWaveformView::setBaselineColor(const QColor& color) {
    if (color == baseline) return;
    baseline = color;
    Q_EMIT styleChanged();
}

void SimpleLFOWaveformView::setWaveColor(const QColor& color) {
    if (color == wave) return;
    wave = color;
    Q_EMIT styleChanged();
}

void SimpleLFOWaveformView::paint(QPainter* painter) {
    const auto kind = SimpleLFOWaveformIcon::baseline(waveformIndex);
    if (!kind) return;
    // The line width is a sixteenth of the unit. With unit 16 on a 60 by 20 item, t is 1,
    // waveWidth is 60 - 2 - 8 = 50 and amplitude is 10 - 1 = 9.
    const double t = unit / 16;
    const double w = width();
    const double h = height();
    const double waveWidth = w - 2 * t - 0.5 * unit;
    const double amplitude = h / 2 - t;
    // An item too small for any wave draws nothing.
    if (waveWidth <= 0 || amplitude <= 0) return;

    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(t, h / 2);
    // Puts the origin at the left inset and the vertical centre, with y growing upwards as the
    // icon's coordinates expect.
    painter->scale(1, -1);

    QPen pen(baseline, t, Qt::CustomDashLine, Qt::RoundCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    // Qt dash lengths count in pen widths: (unit / 8) / (unit / 16) is always 2 widths, whatever
    // the unit.
    const double dash = (unit / 8) / t; // in line widths
    pen.setDashPattern({dash, dash});
    painter->setPen(pen);
    const double y0 = *kind == SimpleLFOWaveformIcon::Baseline::centre ? 0 : -amplitude;
    painter->drawLine(QPointF(0, y0), QPointF(w - 2 * t, y0));

    // The baseline spans 0 to w - 2t and the wave is half a unit shorter, so this shift leaves a
    // quarter-unit margin at each end of the wave.
    painter->translate(unit / 4, 0);
    pen.setStyle(Qt::SolidLine);
    pen.setColor(wave);
    painter->setPen(pen);
    painter->drawPolyline(SimpleLFOWaveformIcon::path(waveformIndex, waveWidth, amplitude));
}

} // namespace vemo
