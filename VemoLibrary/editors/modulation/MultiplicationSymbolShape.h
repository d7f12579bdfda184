#pragma once

#include <QColor>
#include <QPainterPath>
#include <QQuickPaintedItem>

namespace vemo {

/// A multiplication sign stroked over the item: the two diagonals of the largest square centred
/// in it, with butt caps and miter joins.
class MultiplicationSymbolShape : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(double lineWidth READ lineWidth WRITE setLineWidth NOTIFY styleChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY styleChanged)

public:
    explicit MultiplicationSymbolShape(QQuickItem* parent = nullptr);

    /// The sign in `rect`: top-left to bottom-right, then top-right to bottom-left of the
    /// square of side min(width, height) centred on the rectangle.
    static QPainterPath path(const QRectF& rect);

    double lineWidth() const { return width_; }
    void setLineWidth(double lineWidth);
    QColor color() const { return colour; }
    void setColor(const QColor& color);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void styleChanged();

private:
    double width_ = 1.5;
    QColor colour;
};

} // namespace vemo
