/*
 * A painted Quick item that joins all its runs into one QPainterPath and strokes it with the pen
 * that strokePen builds from its StrokeStyle and colour. Every setter ignores an unchanged value,
 * emits its signal and schedules a repaint. The style setters share styleChanged and update()
 * through restyle().
 */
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
    restyle();
}

void PolylineItem::setLineWidth(double lineWidth) {
    // A width that is not finite is rejected. A zero or negative width is stored, but paint() then
    // draws nothing.
    if (lineWidth == style.lineWidth || !std::isfinite(lineWidth)) return;
    style.lineWidth = lineWidth;
    restyle();
}

void PolylineItem::setCapStyle(Qt::PenCapStyle cap) {
    if (cap == style.cap) return;
    style.cap = cap;
    restyle();
}

void PolylineItem::setJoinStyle(Qt::PenJoinStyle join) {
    if (join == style.join) return;
    style.join = join;
    restyle();
}

void PolylineItem::setDashPattern(const QList<qreal>& pattern) {
    if (pattern == style.dashPattern) return;
    style.dashPattern = pattern;
    restyle();
}

void PolylineItem::restyle() {
    Q_EMIT styleChanged();
    update();
}

void PolylineItem::paint(QPainter* painter) {
    // There is nothing to draw with no width or a fully transparent colour, so the path is not
    // built at all.
    if (style.lineWidth <= 0 || lineColor.alpha() == 0) return;
    QPainterPath path;
    for (const QPolygonF& run : lines) {
        bool open = false;
        for (const QPointF& p : run) {
            // A non-finite point ends the current subpath. The next finite point then starts a new
            // one with moveTo instead of joining across the gap.
            if (!std::isfinite(p.x()) || !std::isfinite(p.y())) {
                open = false;
                continue;
            }
            if (open) {
                path.lineTo(p);
            } else {
                // Because open is reset for each run, every run begins with its own moveTo and is
                // never joined to the run before it.
                path.moveTo(p);
                open = true;
            }
        }
    }
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(strokePen(style, lineColor));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path);
}

} // namespace vemo
