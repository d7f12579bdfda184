#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QtQmlIntegration/qqmlintegration.h>

namespace vemo {

/// Where a touch button takes touches: on its label's own content, every shown item of the label
/// that draws something (a text's glyphs' box, a symbol, a filled or outlined shape) and not the
/// empty room of the frames around them; or, with a rectangular content shape, anywhere on the
/// label's rectangle. The button's mouse area takes it as its containment mask.
class ButtonContentShape : public QObject {
    Q_OBJECT
    QML_ELEMENT

    /// The item holding the label, at the mouse area's place and size.
    Q_PROPERTY(QQuickItem* label READ label WRITE setLabel NOTIFY changed)
    Q_PROPERTY(bool isRectangular READ isRectangular WRITE setRectangular NOTIFY changed)

public:
    explicit ButtonContentShape(QObject* parent = nullptr) : QObject(parent) {}

    QQuickItem* label() const { return labelItem; }
    void setLabel(QQuickItem* label);
    bool isRectangular() const { return rectangular; }
    void setRectangular(bool isRectangular);

    /// Whether a touch at `point` (in the label's coordinates) is the button's.
    Q_INVOKABLE bool contains(const QPointF& point) const;

    /// Whether `item` or an item below it draws something at `point` of `item`'s coordinates:
    /// an item with contents of its own (a rectangle only when it has a fill),
    /// shown and not fully transparent, whose bounding rectangle holds the point.
    static bool drawsAt(const QQuickItem& item, QPointF point);

Q_SIGNALS:
    void changed();

private:
    QPointer<QQuickItem> labelItem;
    bool rectangular = false;
};

} // namespace vemo
