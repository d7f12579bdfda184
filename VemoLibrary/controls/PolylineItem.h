#pragma once

#include "VemoLibrary/controls/PolylineStroke.h"

#include <QColor>
#include <QList>
#include <QPolygonF>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace vemo {

/// Strokes polylines that C++ computed, in the item's own coordinates: butt caps, miter joins,
/// miter limit 10 and no dashes unless set. Points that are not finite split a polyline (they
/// are never drawn).
class PolylineItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QList<QPolygonF> runs READ runs WRITE setRuns NOTIFY runsChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY styleChanged)
    Q_PROPERTY(double lineWidth READ lineWidth WRITE setLineWidth NOTIFY styleChanged)
    Q_PROPERTY(Qt::PenCapStyle capStyle READ capStyle WRITE setCapStyle NOTIFY styleChanged)
    Q_PROPERTY(Qt::PenJoinStyle joinStyle READ joinStyle WRITE setJoinStyle NOTIFY styleChanged)
    /// Alternating on and off lengths in points, each polyline starting afresh; empty for a
    /// solid line.
    Q_PROPERTY(QList<qreal> dashPattern READ dashPattern WRITE setDashPattern NOTIFY styleChanged)

public:
    explicit PolylineItem(QQuickItem* parent = nullptr);

    const QList<QPolygonF>& runs() const { return lines; }
    void setRuns(const QList<QPolygonF>& runs);
    const QColor& color() const { return lineColor; }
    void setColor(const QColor& color);
    double lineWidth() const { return style.lineWidth; }
    void setLineWidth(double lineWidth);
    Qt::PenCapStyle capStyle() const { return style.cap; }
    void setCapStyle(Qt::PenCapStyle cap);
    Qt::PenJoinStyle joinStyle() const { return style.join; }
    void setJoinStyle(Qt::PenJoinStyle join);
    const QList<qreal>& dashPattern() const { return style.dashPattern; }
    void setDashPattern(const QList<qreal>& pattern);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void runsChanged();
    void styleChanged();

private:
    void restyle();

    QList<QPolygonF> lines;
    QColor lineColor = Qt::black;
    StrokeStyle style;
};

} // namespace vemo
