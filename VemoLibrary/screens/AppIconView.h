#pragma once

#include "VemoLibrary/theme/Theme.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace vemo {

/// The application's icon, drawn in code: a square filled with a vertical gradient (rounded
/// when `isRounded`) and, on it, the wave `KeloSine` filled with a second gradient. The icon is
/// `internalWidth` points square, centred in the item, whose implicit size is `overallWidth`
/// square: an icon larger than its frame overflows it. Both gradients follow the window's
/// Theme unless colours are given; they are read each time the icon is drawn.
///
///     AppIconView { internalWidth: 80; overallWidth: 80; isRounded: true }
class AppIconView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

    /// Side of the drawn icon, points.
    Q_PROPERTY(double internalWidth READ internalWidth WRITE setInternalWidth NOTIFY changed)
    /// Side of the frame the view occupies, points; the icon is centred in it.
    Q_PROPERTY(double overallWidth READ overallWidth WRITE setOverallWidth NOTIFY changed)
    Q_PROPERTY(bool isRounded READ isRounded WRITE setRounded NOTIFY changed)
    /// The wave's gradient, top to bottom, evenly spaced; empty: the theme's. Colours or colour
    /// texts; an entry that is no colour is left out.
    Q_PROPERTY(QVariantList foregroundColors READ foregroundColorList WRITE setForegroundColorList
                   NOTIFY changed)
    /// The square's gradient, top to bottom, evenly spaced; empty: the theme's.
    Q_PROPERTY(QVariantList backgroundColors READ backgroundColorList WRITE setBackgroundColorList
                   NOTIFY changed)
    /// The corner radius of the square as drawn.
    Q_PROPERTY(double cornerRadius READ cornerRadius NOTIFY changed)

public:
    explicit AppIconView(QQuickItem* parent = nullptr);
    ~AppIconView() override;

    /// The sizes of an icon made from a width and a zoom: the icon is width × zoom, its frame
    /// width.
    struct Measures {
        double internalWidth = 0.0;
        double overallWidth = 0.0;
    };
    static Measures measures(double width, double zoom) { return {width * zoom, width}; }

    /// internalWidth × 3/13 when rounded, else 0.
    static double cornerRadius(double internalWidth, bool isRounded);
    /// The wave's rectangle inside the icon square of that side: 0.7 of it, centred.
    static QRectF shapeRect(double internalWidth);
    /// The square's stops by the theme: mix(white, 0.12, B), B, mix(C, 0.12, B), B, B, with C
    /// the control foreground and B the background.
    static QList<QColor> defaultBackgroundColors(const Theme& theme);
    /// The wave's stops by the theme: C, mix(C, 0.88, B), C, mix(C, 0.88, B), C.
    static QList<QColor> defaultForegroundColors(const Theme& theme);

    double internalWidth() const { return iconWidth; }
    void setInternalWidth(double width);
    double overallWidth() const { return frameWidth; }
    void setOverallWidth(double width);
    bool isRounded() const { return rounded; }
    void setRounded(bool isRounded);
    const QList<QColor>& foregroundColors() const { return foreground; }
    void setForegroundColors(const QList<QColor>& colors);
    const QList<QColor>& backgroundColors() const { return background; }
    void setBackgroundColors(const QList<QColor>& colors);
    double cornerRadius() const { return cornerRadius(iconWidth, rounded); }

    QVariantList foregroundColorList() const;
    void setForegroundColorList(const QVariantList& colors);
    QVariantList backgroundColorList() const;
    void setBackgroundColorList(const QVariantList& colors);

    /// The theme the default gradients come from: the window's, found when the item is
    /// complete; set it only where no window environment exists.
    Theme* theme() const { return iconTheme; }
    void setTheme(Theme* theme);
    /// The icon's rectangle in the item's coordinates.
    QRectF iconRect() const;
    /// The stops in use: the given colours, else the theme's (none without a theme).
    QList<QColor> backgroundStops() const;
    QList<QColor> foregroundStops() const;
    /// Draws the icon into a square of `internalWidth` at the painter's origin.
    void paintIcon(QPainter& painter) const;

Q_SIGNALS:
    void changed();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void placeDrawing();
    void redraw();

    double iconWidth = 0.0;
    double frameWidth = 0.0;
    bool rounded = false;
    QList<QColor> foreground;
    QList<QColor> background;
    QPointer<Theme> iconTheme;
    QMetaObject::Connection themeConnection;
    /// The painted square, a child so that an icon larger than the frame is not clipped.
    QQuickItem* drawing = nullptr;
};

} // namespace vemo
