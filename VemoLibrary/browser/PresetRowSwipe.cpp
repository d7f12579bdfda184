/*
 * Tracks a horizontal drag of a row through press, move and release. move() only starts sliding
 * once the finger has moved past the slop, and clamps the offset between zero and minus the larger
 * of the row width and the buttons' width. release() then leaves the buttons open, closes the row,
 * or reports a full swipe.
 */
#include "VemoLibrary/browser/PresetRowSwipe.h"

#include <algorithm>
#include <cmath>

namespace vemo {

void PresetRowSwipe::setWidth(double width) {
    if (rowWidth == width) return;
    rowWidth = width;
    Q_EMIT geometryChanged();
}

void PresetRowSwipe::setActionWidth(double width) {
    if (buttonWidth == width) return;
    buttonWidth = width;
    Q_EMIT geometryChanged();
}

void PresetRowSwipe::setActionCount(int count) {
    if (buttonCount == count) return;
    buttonCount = count;
    Q_EMIT geometryChanged();
    if (buttonCount <= 0) close();
}

double PresetRowSwipe::firstActionWidth() const {
    // Example: three 60-wide buttons at offset -240 give max(60, 240 - 120) = 120, so the
    // outermost button takes up the extra 60.
    return std::max(buttonWidth, -currentOffset - (buttonCount - 1) * buttonWidth);
}

void PresetRowSwipe::setOffset(double offset) {
    if (currentOffset == offset) return;
    currentOffset = offset;
    Q_EMIT offsetChanged();
}

void PresetRowSwipe::press(double x, double) {
    pressed = true;
    dragging = false;
    startX = x;
    startOffset = currentOffset;
}

void PresetRowSwipe::move(double x, double) {
    if (!pressed || actionsWidth() <= 0) return;
    const double dx = x - startX;
    if (!dragging && std::abs(dx) < slop) return;
    if (!dragging) {
        dragging = true;
        // Emitted even though the offset has not moved yet, because isDragging just became true.
        Q_EMIT offsetChanged();
    }
    setOffset(std::clamp(startOffset + dx, -std::max(rowWidth, actionsWidth()), 0.0));
}

void PresetRowSwipe::release(double, double) {
    if (!pressed) return;
    pressed = false;
    if (!dragging) {
        if (currentOffset < 0)
            close();
        else
            Q_EMIT tapped();
        return;
    }
    dragging = false;
    const double shown = -currentOffset;
    // Example with a row 400 wide and 180 of buttons: 250 shown is a full swipe, 100 leaves the
    // buttons open, 80 closes the row.
    if (shown > fullSwipeFraction * rowWidth && shown > actionsWidth()) {
        close();
        Q_EMIT fullSwipe();
    } else if (shown > actionsWidth() / 2) {
        setOffset(-actionsWidth());
    } else {
        close();
    }
    // Reports isDragging turning false.
    Q_EMIT offsetChanged();
}

void PresetRowSwipe::cancel() {
    pressed = false;
    if (!dragging) return;
    dragging = false;
    setOffset(currentOffset < -actionsWidth() / 2 ? -actionsWidth() : 0.0);
    Q_EMIT offsetChanged();
}

void PresetRowSwipe::close() {
    setOffset(0);
}

} // namespace vemo
