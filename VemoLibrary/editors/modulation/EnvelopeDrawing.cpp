/*
 * Paints an EnvelopeControl with QPainter from a geometry snapshot taken at each paint. A repaint
 * is scheduled when the control emits changed or when any colour changes. The drawing order puts
 * the background first, then the band and its dashed line, then the curves, and the handles last,
 * so later parts cover earlier ones.
 */
#include "VemoLibrary/editors/modulation/EnvelopeDrawing.h"

#include <QPainter>
#include <QPen>

namespace vemo {

EnvelopeDrawing::EnvelopeDrawing(QQuickItem* parent) : QQuickPaintedItem(parent) {
    // Tells the scene graph to smooth this item's painted texture.
    setAntialiasing(true);
    // Every colour setter that changes a value emits colorsChanged, so this single connection
    // covers all four colours.
    connect(this, &EnvelopeDrawing::colorsChanged, this, [this] { update(); });
}

void EnvelopeDrawing::setControl(EnvelopeControl* control) {
    // Setting the same control again emits nothing and does not repaint.
    if (control == envelope) return;
    // Drops every connection from the old control to this item, so its changes stop repainting
    // here.
    if (envelope) disconnect(envelope, nullptr, this, nullptr);
    envelope = control;
    if (control) connect(control, &EnvelopeControl::changed, this, [this] { update(); });
    Q_EMIT controlChanged();
    update();
}

void EnvelopeDrawing::setColor(QColor& field, const QColor& color) {
    // An equal colour emits no signal and so causes no repaint.
    if (field == color) return;
    field = color;
    Q_EMIT colorsChanged();
}

void EnvelopeDrawing::setBackgroundColor(const QColor& color) {
    setColor(background, color);
}

void EnvelopeDrawing::setBandColor(const QColor& color) {
    setColor(band, color);
}

void EnvelopeDrawing::setForegroundColor(const QColor& color) {
    setColor(foreground, color);
}

void EnvelopeDrawing::setTouchedColor(const QColor& color) {
    setColor(touched, color);
}

void EnvelopeDrawing::paint(QPainter* painter) {
    // Without a control nothing is painted, not even the background.
    if (!envelope) return;
    // One copy of the geometry keeps every part of this paint consistent with the same values.
    const EnvelopeControlGeometry shape = envelope->geometry();
    const double inset = shape.inset();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);

    painter->setBrush(background);
    // The corner radius is the inset, so the corner diameter is a normal handle width.
    painter->drawRoundedRect(QRectF(0, 0, envelope->width(), envelope->height()), inset, inset);

    // From here on, painting uses graph coordinates, matching the geometry's rectangles.
    painter->translate(inset, inset);
    const int selected = envelope->activeHandleIndex();
    const QRectF bandRect = shape.bandRect(selected);
    painter->fillRect(bandRect, band);
    // The dashed line takes the touched colour while the selected segment's handle is dragged.
    QPen dashes(envelope->isHandleTouched(selected) ? touched : foreground, shape.dashLineWidth(),
                Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    dashes.setMiterLimit(10);
    // The pattern is counted in line widths.
    dashes.setDashPattern(
        {shape.dashLength() / shape.dashLineWidth(), shape.dashGap() / shape.dashLineWidth()});
    painter->setPen(dashes);
    // The dashed line runs along the band's right edge, marking where the selected segment ends.
    painter->drawLine(bandRect.topRight(), bandRect.bottomRight());
    // Clears the pen so the filled curves and the handle circles get no outline.
    painter->setPen(Qt::NoPen);

    for (int s = 0; s < 3; ++s)
        painter->fillPath(shape.segment(s).path(shape.segmentFrame(s)),
                          envelope->isSegmentTouched(s) ? touched : foreground);
    // The sustain line has no touched state and always uses the foreground colour.
    painter->fillPath(shape.sustain().path(shape.sustainFrame()), foreground);

    for (int b = 0; b < EnvelopeControlGeometry::breakpointCount; ++b) {
        // Breakpoints 0 and 3 map to the same handle index, so they light together.
        const bool lit = envelope->isHandleTouched(EnvelopeControlGeometry::handleIndex(b));
        painter->setBrush(lit ? touched : foreground);
        painter->drawEllipse(shape.handleRect(b));
    }
}

} // namespace vemo
