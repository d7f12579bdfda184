#include "VemoLibrary/controls/ButtonContentShape.h"

#include <QColor>

namespace vemo {

namespace {

/// A Rectangle counts by its fill: Qt does not tell whether a rectangle's border (which has a
/// width and a colour by default) is drawn, and no label draws an outline alone.
bool isBlankRectangle(const QQuickItem& item) {
    return item.inherits("QQuickRectangle") && item.property("color").value<QColor>().alpha() == 0;
}

} // namespace

void ButtonContentShape::setLabel(QQuickItem* label) {
    if (labelItem == label) return;
    labelItem = label;
    Q_EMIT changed();
}

void ButtonContentShape::setRectangular(bool isRectangular) {
    if (rectangular == isRectangular) return;
    rectangular = isRectangular;
    Q_EMIT changed();
}

bool ButtonContentShape::contains(const QPointF& point) const {
    if (!labelItem) return false;
    if (rectangular)
        return point.x() >= 0 && point.y() >= 0 && point.x() < labelItem->width() &&
               point.y() < labelItem->height();
    const auto children = labelItem->childItems();
    for (const QQuickItem* child : children)
        if (drawsAt(*child, child->mapFromItem(labelItem, point))) return true;
    return false;
}

bool ButtonContentShape::drawsAt(const QQuickItem& item, QPointF point) {
    if (!item.isVisible() || item.opacity() <= 0.0) return false;
    if (item.flags().testFlag(QQuickItem::ItemHasContents) && !isBlankRectangle(item) &&
        item.boundingRect().contains(point))
        return true;
    const auto children = item.childItems();
    for (const QQuickItem* child : children)
        if (drawsAt(*child, child->mapFromItem(&item, point))) return true;
    return false;
}

} // namespace vemo
