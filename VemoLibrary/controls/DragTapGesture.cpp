/*
 * Feeds press, move, release and cancel to a drag tracker and a tap counter, and calls the
 * gesture's hooks in a fixed order.
 */
#include "VemoLibrary/controls/DragTapGesture.h"

namespace vemo {

void DragTapGesture::press(double x, double y) {
    // A press that arrives while a drag is still active first ends that drag: dragEnded fires and
    // the tap series is cancelled.
    cancel();
    touch.press({x, y});
    taps.press({x, y});
    dragChanged({0.0, 0.0});
}

void DragTapGesture::move(double x, double y) {
    if (const auto moved = touch.moveTo({x, y})) dragChanged(*moved);
}

void DragTapGesture::release(double x, double y) {
    // A release with no active press is ignored: no movement, no end and no tap.
    if (!touch.isActive()) return;
    move(x, y);
    touch.end();
    dragEnded();
    const int tap = taps.release({x, y});
    if (tap == 2) doubleTap();
    if (tap == 3) tripleTap();
}

void DragTapGesture::cancel() {
    if (!touch.end()) return;
    taps.cancel();
    dragEnded();
}

} // namespace vemo
