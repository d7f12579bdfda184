#pragma once

#include <QColor>
#include <QList>
#include <QPolygonF>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace vemo {

/// Strokes polylines that C++ computed, in the item's own coordinates: butt caps, miter joins,
/// miter limit 10. Points that are not finite split a polyline (they are never drawn).
class PolylineItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QList<QPolygonF> runs READ runs WRITE setRuns NOTIFY runsChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY styleChanged)
    Q_PROPERTY(double lineWidth READ lineWidth WRITE setLineWidth NOTIFY styleChanged)

public:
    explicit PolylineItem(QQuickItem* parent = nullptr);

    const QList<QPolygonF>& runs() const { return lines; }
    void setRuns(const QList<QPolygonF>& runs);
    const QColor& color() const { return lineColor; }
    void setColor(const QColor& color);
    double lineWidth() const { return width; }
    void setLineWidth(double lineWidth);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void runsChanged();
    void styleChanged();

private:
    QList<QPolygonF> lines;
    QColor lineColor = Qt::black;
    double width = 1.0;
};

} // namespace vemo
