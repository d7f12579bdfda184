/*
 * Tracks one touch on a fixed-size button. press starts a touch at its own point, and each move
 * becomes an absolute location again from the press point. changed emits pushed once, then
 * reverted at each crossing of the grown rectangle's edge. release and cancel both go through
 * finish, which clears both flags and reports released.
 */
#include "VemoLibrary/controls/VemoPushButtonGesture.h"

namespace vemo {

void VemoPushButtonGesture::setWidth(double width) {
    if (size.width() == width) return;
    size.setWidth(width);
    Q_EMIT sizeChanged();
}

void VemoPushButtonGesture::setHeight(double height) {
    if (size.height() == height) return;
    size.setHeight(height);
    Q_EMIT sizeChanged();
}

QRectF VemoPushButtonGesture::revertRect() const {
    return QRectF{QPointF{0.0, 0.0}, size}.adjusted(-revertMargin, -revertMargin, revertMargin,
                                                    revertMargin);
}

void VemoPushButtonGesture::press(double x, double y) {
    cancel();
    touch.press({x, y});
    // The press passes an absolute location, unlike the translations that move passes on.
    changed({x, y});
}

void VemoPushButtonGesture::move(double x, double y) {
    // moveTo yields a translation; adding the press point gives the location in the frame's
    // coordinates.
    if (const auto moved = touch.moveTo({x, y})) changed(touch.pressPoint() + *moved);
}

void VemoPushButtonGesture::release(double x, double y) {
    if (!touch.isActive()) return;
    move(x, y);
    touch.end();
    finish();
}

void VemoPushButtonGesture::cancel() {
    if (touch.end()) finish();
}

void VemoPushButtonGesture::changed(QPointF location) {
    if (!down) {
        down = true;
        Q_EMIT pushed();
        Q_EMIT isPushedChanged();
    }
    const QRectF rect = revertRect();
    const bool inside = location.x() >= rect.left() && location.x() < rect.right() &&
                        location.y() >= rect.top() && location.y() < rect.bottom();
    // Still inside while marked outside, or outside while marked inside: the edge was crossed.
    if (inside == inRevertZone) {
        Q_EMIT reverted();
        inRevertZone = !inside;
        Q_EMIT hasReachedRevertZoneChanged();
    }
}

void VemoPushButtonGesture::finish() {
    down = false;
    const bool wasInRevertZone = inRevertZone;
    inRevertZone = false;
    Q_EMIT released();
    Q_EMIT isPushedChanged();
    // Sent only when the flag actually changed.
    if (wasInRevertZone) Q_EMIT hasReachedRevertZoneChanged();
}

} // namespace vemo
