#pragma once

#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QtQmlIntegration/qqmlintegration.h>

namespace vemo {

/// Where a popover goes: below the item it is anchored to, with its arrow on its top edge
/// pointing at the item's centre, kept inside the window by a margin (the arrow stays over the
/// item), and no taller than the room below.
class PopoverPlacement : public QObject {
    Q_OBJECT
    QML_ELEMENT

    /// The anchor's bounds in the window's coordinates.
    Q_PROPERTY(QRectF anchorRect READ anchorRect WRITE setAnchorRect NOTIFY changed)
    /// The popover's wished size, arrow excluded.
    Q_PROPERTY(QSizeF contentSize READ contentSize WRITE setContentSize NOTIFY changed)
    Q_PROPERTY(QSizeF windowSize READ windowSize WRITE setWindowSize NOTIFY changed)

    /// The popover's top left, arrow included, in the window's coordinates.
    Q_PROPERTY(double x READ x NOTIFY changed)
    Q_PROPERTY(double y READ y NOTIFY changed)
    /// Its size, the arrow included above the content.
    Q_PROPERTY(double width READ width NOTIFY changed)
    Q_PROPERTY(double height READ height NOTIFY changed)
    /// The arrow tip's distance from the popover's left edge.
    Q_PROPERTY(double arrowX READ arrowX NOTIFY changed)
    Q_PROPERTY(double arrowHeight READ arrowHeight CONSTANT)

public:
    static constexpr double margin = 8.0;
    static constexpr double arrowSize = 10.0;

    explicit PopoverPlacement(QObject* parent = nullptr);

    QRectF anchorRect() const { return anchor; }
    void setAnchorRect(QRectF anchorRect);
    QSizeF contentSize() const { return content; }
    void setContentSize(QSizeF contentSize);
    QSizeF windowSize() const { return window; }
    void setWindowSize(QSizeF windowSize);

    double x() const;
    double y() const { return anchor.bottom(); }
    double width() const;
    double height() const;
    double arrowX() const;
    static double arrowHeight() { return arrowSize; }

Q_SIGNALS:
    void changed();

private:
    QRectF anchor;
    QSizeF content;
    QSizeF window;
};

} // namespace vemo
