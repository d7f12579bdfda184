/*
 * Computes the popover's geometry from the anchor, content and window sizes afresh on every read.
 * Each setter emits changed only for a new value. x and arrowX depend on width, and height depends
 * on y.
 */
#include "VemoLibrary/controls/PopoverPlacement.h"

#include <algorithm>

namespace vemo {

PopoverPlacement::PopoverPlacement(QObject* parent) : QObject(parent) {}

void PopoverPlacement::setAnchorRect(QRectF anchorRect) {
    if (anchor == anchorRect) return;
    anchor = anchorRect;
    Q_EMIT changed();
}

void PopoverPlacement::setContentSize(QSizeF contentSize) {
    if (content == contentSize) return;
    content = contentSize;
    Q_EMIT changed();
}

void PopoverPlacement::setWindowSize(QSizeF windowSize) {
    if (window == windowSize) return;
    window = windowSize;
    Q_EMIT changed();
}

double PopoverPlacement::width() const {
    // The width is at most the window less both margins, and never negative.
    return std::clamp(content.width(), 0.0, std::max(window.width() - 2.0 * margin, 0.0));
}

double PopoverPlacement::height() const {
    // The room runs from the anchor's bottom to one margin above the window's bottom. The arrow is
    // added to the content's height.
    const double room = window.height() - y() - margin;
    return std::clamp(content.height() + arrowSize, 0.0, std::max(room, 0.0));
}

double PopoverPlacement::x() const {
    const double centred = anchor.center().x() - width() / 2.0;
    const double last = window.width() - margin - width();
    // With window 300, width 100 and anchor centre 280: centred is 230 and last is 192, so x is
    // 192. A centre near the left edge gives the margin, 8.
    return std::max(std::min(centred, last), std::min(margin, last));
}

double PopoverPlacement::arrowX() const {
    // Never past the rounded corners.
    const double inset = 2.0 * arrowSize;
    // The arrow is kept 20 points from each edge. A popover narrower than 40 points puts it at its
    // centre instead: width 30 gives bounds of 15 and 15.
    return std::clamp(anchor.center().x() - x(), std::min(inset, width() / 2.0),
                      std::max(width() - inset, width() / 2.0));
}

} // namespace vemo
