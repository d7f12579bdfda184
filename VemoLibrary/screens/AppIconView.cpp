/*
 * Draws the application icon through a painted child item that the view places over the icon's
 * rectangle, so an icon larger than the frame overflows it. Setters compare before storing, then
 * move or repaint the child and emit the single change signal. paintIcon fills the rounded square
 * and the KeloSine wave, each with an evenly spaced vertical gradient. When no colours are given,
 * the stops come from the theme at paint time. The theme is taken from the view environment on
 * completion unless one was set.
 */
#include "VemoLibrary/screens/AppIconView.h"

#include "VemoLibrary/screens/KeloSine.h"
#include "VemoLibrary/theme/Theme.h"
#include "VemoLibrary/theme/VemoColor.h"
#include "VemoLibrary/theme/ViewEnvironment.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QQmlEngine>
#include <QQuickPaintedItem>

namespace vemo {

namespace {

/// The icon's pixels: a child of the view, sized and placed by it.
class AppIconDrawing : public QQuickPaintedItem {
public:
    // Parented to the view, which owns and positions it; antialiasing smooths the painted edges.
    explicit AppIconDrawing(AppIconView* view) : QQuickPaintedItem(view), view(view) {
        setAntialiasing(true);
    }

    // Leaves painting to the view, which reads its current width and stops on each paint.
    void paint(QPainter* painter) override { view->paintIcon(*painter); }

private:
    AppIconView* view;
};

/// A gradient from the top edge's centre to the bottom edge's centre of a square or rectangle,
/// with the stops evenly spaced; one colour fills evenly.
QLinearGradient verticalGradient(const QRectF& rect, const QList<QColor>& stops) {
    // Runs along the centre line from the top edge to the bottom edge, so the colour changes only
    // vertically.
    QLinearGradient gradient(QPointF(rect.center().x(), rect.top()),
                             QPointF(rect.center().x(), rect.bottom()));
    // A single colour would divide by zero below, so it is pinned to both ends.
    if (stops.size() == 1) {
        gradient.setColorAt(0.0, stops.front());
        gradient.setColorAt(1.0, stops.front());
        return gradient;
    }
    const auto last = static_cast<double>(stops.size() - 1);
    // With three stops they land at 0, 0.5 and 1.
    for (qsizetype i = 0; i < stops.size(); ++i)
        gradient.setColorAt(static_cast<double>(i) / last, stops[i]);
    return gradient;
}

QList<QColor> colorsFrom(const QVariantList& list) {
    QList<QColor> colors;
    for (const QVariant& entry : list) {
        const QColor color = entry.value<QColor>();
        // Invalid entries are dropped, so a list holding no colours becomes empty and falls back
        // to the theme.
        if (color.isValid()) colors.append(color);
    }
    return colors;
}

QVariantList listFrom(const QList<QColor>& colors) {
    QVariantList list;
    for (const QColor& color : colors) list.append(QVariant::fromValue(color));
    return list;
}

} // namespace

AppIconView::AppIconView(QQuickItem* parent)
    : QQuickItem(parent), drawing(new AppIconDrawing(this)) {}

AppIconView::~AppIconView() = default;

double AppIconView::cornerRadius(double internalWidth, bool isRounded) {
    // A 130-point icon gets a 30-point radius.
    return isRounded ? internalWidth * (3.0 / 13.0) : 0.0;
}

QRectF AppIconView::shapeRect(double internalWidth) {
    // For 100 points the wave's side is 70, inset 15 on each side.
    const double side = 0.7 * internalWidth;
    const double inset = (internalWidth - side) / 2.0;
    return {inset, inset, side, side};
}

QList<QColor> AppIconView::defaultBackgroundColors(const Theme& theme) {
    const VemoColor& c = theme.controlForeground();
    const VemoColor& b = theme.background();
    return {VemoColor::white.mixColor(0.12, b).toQColor(), b.toQColor(),
            c.mixColor(0.12, b).toQColor(), b.toQColor(), b.toQColor()};
}

QList<QColor> AppIconView::defaultForegroundColors(const Theme& theme) {
    const VemoColor& c = theme.controlForeground();
    const QColor softened = c.mixColor(0.88, theme.background()).toQColor();
    return {c.toQColor(), softened, c.toQColor(), softened, c.toQColor()};
}

void AppIconView::setInternalWidth(double width) {
    if (width == iconWidth) return;
    iconWidth = width;
    // The icon rectangle depends on this width, so the child is moved and resized before it
    // repaints.
    placeDrawing();
    redraw();
}

void AppIconView::setOverallWidth(double width) {
    if (width == frameWidth) return;
    frameWidth = width;
    setImplicitSize(width, width);
    redraw();
}

void AppIconView::setRounded(bool isRounded) {
    if (isRounded == rounded) return;
    rounded = isRounded;
    redraw();
}

void AppIconView::setForegroundColors(const QList<QColor>& colors) {
    if (colors == foreground) return;
    foreground = colors;
    redraw();
}

void AppIconView::setBackgroundColors(const QList<QColor>& colors) {
    if (colors == background) return;
    background = colors;
    redraw();
}

QVariantList AppIconView::foregroundColorList() const {
    return listFrom(foreground);
}

void AppIconView::setForegroundColorList(const QVariantList& colors) {
    setForegroundColors(colorsFrom(colors));
}

QVariantList AppIconView::backgroundColorList() const {
    return listFrom(background);
}

void AppIconView::setBackgroundColorList(const QVariantList& colors) {
    setBackgroundColors(colorsFrom(colors));
}

void AppIconView::setTheme(Theme* theme) {
    if (theme == iconTheme) return;
    // Drops the old theme's connection, so a replaced theme no longer repaints the icon.
    disconnect(themeConnection);
    iconTheme = theme;
    if (theme != nullptr)
        themeConnection = connect(theme, &Theme::changed, this, [this] { drawing->update(); });
    drawing->update();
}

QRectF AppIconView::iconRect() const {
    // An icon wider than the item gets a negative origin: 100 points in an 80-point item starts at
    // -10.
    return {(width() - iconWidth) / 2.0, (height() - iconWidth) / 2.0, iconWidth, iconWidth};
}

QList<QColor> AppIconView::backgroundStops() const {
    if (!background.isEmpty()) return background;
    return iconTheme ? defaultBackgroundColors(*iconTheme) : QList<QColor>();
}

QList<QColor> AppIconView::foregroundStops() const {
    if (!foreground.isEmpty()) return foreground;
    return iconTheme ? defaultForegroundColors(*iconTheme) : QList<QColor>();
}

void AppIconView::paintIcon(QPainter& painter) const {
    // A zero or negative width draws nothing.
    if (iconWidth <= 0.0) return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    // The child sits at the icon's top-left, so the square starts at the painter's origin.
    const QRectF square(0.0, 0.0, iconWidth, iconWidth);
    // Without given colours or a theme the stops are empty and this layer is skipped.
    if (const QList<QColor> stops = backgroundStops(); !stops.isEmpty()) {
        QPainterPath rounded;
        const double radius = cornerRadius();
        rounded.addRoundedRect(square, radius, radius);
        painter.fillPath(rounded, verticalGradient(square, stops));
    }
    if (const QList<QColor> stops = foregroundStops(); !stops.isEmpty()) {
        const QRectF shape = shapeRect(iconWidth);
        painter.fillPath(KeloSine::path(shape), verticalGradient(shape, stops));
    }
}

void AppIconView::componentComplete() {
    QQuickItem::componentComplete();
    // A theme set before completion is kept.
    if (!iconTheme) {
        if (const ViewEnvironment* environment = ViewEnvironment::of(qmlEngine(this)))
            setTheme(environment->theme());
    }
    placeDrawing();
}

void AppIconView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    // A new item size recentres the icon.
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    placeDrawing();
}

void AppIconView::placeDrawing() {
    const QRectF rect = iconRect();
    drawing->setPosition(rect.topLeft());
    drawing->setSize(rect.size());
}

void AppIconView::redraw() {
    drawing->update();
    Q_EMIT changed();
}

} // namespace vemo
