/*
 * Paints a multiplication sign as a Qt Quick item. paint strokes the path of the two diagonals in
 * the current colour and line width. Each setter repaints and emits styleChanged only when its
 * value actually changes.
 */
#include "VemoLibrary/editors/modulation/MultiplicationSymbolShape.h"

#include <QPainter>

#include <algorithm>

namespace vemo {

MultiplicationSymbolShape::MultiplicationSymbolShape(QQuickItem* parent)
    : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

QPainterPath MultiplicationSymbolShape::path(const QRectF& rect) {
    // For example, a 40 by 20 item gives a square of side 20 centred at (20, 10), spanning x from
    // 10 to 30.
    const double side = std::min(rect.width(), rect.height());
    QRectF square(0, 0, side, side);
    square.moveCenter(rect.center());
    QPainterPath sign;
    sign.moveTo(square.topLeft());
    sign.lineTo(square.bottomRight());
    sign.moveTo(square.topRight());
    sign.lineTo(square.bottomLeft());
    return sign;
}

void MultiplicationSymbolShape::setLineWidth(double lineWidth) {
    if (width_ == lineWidth) return;
    width_ = lineWidth;
    Q_EMIT styleChanged();
    update();
}

void MultiplicationSymbolShape::setColor(const QColor& color) {
    if (colour == color) return;
    colour = color;
    Q_EMIT styleChanged();
    update();
}

void MultiplicationSymbolShape::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    QPen pen(colour, width_, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    // Flat caps end each stroke exactly at the square's corners.
    pen.setMiterLimit(10);
    painter->setPen(pen);
    painter->drawPath(path(QRectF(0, 0, width(), height())));
}

} // namespace vemo
