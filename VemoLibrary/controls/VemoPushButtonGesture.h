#pragma once

#include "VemoLibrary/controls/DragTracker.h"

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QtQmlIntegration/qqmlintegration.h>

namespace vemo {

/// A push button of a fixed size that lets its owner hold a state exactly while a finger is
/// down on it: pushed at the start of a touch, reverted each time the finger crosses the edge of
/// the revert rectangle (the label's frame grown by 22 points on every side) in either
/// direction, released at the end wherever the finger is. The label stays dimmed for the whole
/// touch.
///
/// Fed by the frame's one mouse area with positions in the label frame's coordinates. A cancel
/// is a release.
class VemoPushButtonGesture : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY sizeChanged)
    Q_PROPERTY(double height READ height WRITE setHeight NOTIFY sizeChanged)
    Q_PROPERTY(bool isPushed READ isPushed NOTIFY isPushedChanged)
    /// The finger is outside the revert rectangle.
    Q_PROPERTY(
        bool hasReachedRevertZone READ hasReachedRevertZone NOTIFY hasReachedRevertZoneChanged)
    /// 0.5 while pushed, else 1.
    Q_PROPERTY(double opacity READ opacity NOTIFY isPushedChanged)

public:
    static constexpr double revertMargin = 22.0;

    explicit VemoPushButtonGesture(QObject* parent = nullptr) : QObject(parent) {}

    double width() const { return size.width(); }
    void setWidth(double width);
    double height() const { return size.height(); }
    void setHeight(double height);
    bool isPushed() const { return down; }
    bool hasReachedRevertZone() const { return inRevertZone; }
    double opacity() const { return down ? 0.5 : 1.0; }
    /// The frame grown by 22 points; its minimum edges belong to it, its maximum edges not.
    QRectF revertRect() const;

    Q_INVOKABLE void press(double x, double y);
    Q_INVOKABLE void move(double x, double y);
    Q_INVOKABLE void release(double x, double y);
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void pushed();
    void reverted();
    void released();
    void sizeChanged();
    void isPushedChanged();
    void hasReachedRevertZoneChanged();

private:
    void changed(QPointF location);
    void finish();

    QSizeF size{0.0, 0.0};
    DragTracker touch;
    /// Pushed: onPushed has been sent for this touch.
    bool down = false;
    bool inRevertZone = false;
};

} // namespace vemo
