#include "VemoLibrary/controls/PolylineItem.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace vemo {

PolylineItem::PolylineItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void PolylineItem::setRuns(const QList<QPolygonF>& runs) {
    if (runs == lines) return;
    lines = runs;
    Q_EMIT runsChanged();
    update();
}

void PolylineItem::setColor(const QColor& color) {
    if (color == lineColor) return;
    lineColor = color;
    Q_EMIT styleChanged();
    update();
}

void PolylineItem::setLineWidth(double lineWidth) {
    if (lineWidth == width || !std::isfinite(lineWidth)) return;
    width = lineWidth;
    Q_EMIT styleChanged();
    update();
}

void PolylineItem::paint(QPainter* painter) {
    if (width <= 0 || lineColor.alpha() == 0) return;
    QPainterPath path;
    for (const QPolygonF& run : lines) {
        bool open = false;
        for (const QPointF& p : run) {
            if (!std::isfinite(p.x()) || !std::isfinite(p.y())) {
                open = false;
                continue;
            }
            if (open) {
                path.lineTo(p);
            } else {
                path.moveTo(p);
                open = true;
            }
        }
    }
    painter->setRenderHint(QPainter::Antialiasing);
    QPen pen(lineColor, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    // The painter counts the miter from the join point, in line widths.
    pen.setMiterLimit(5.0);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path);
}

} // namespace vemo
