#pragma once

#include <QPointF>

#include <optional>

namespace vemo {

/// The press-move-release stream of a control's one mouse area: where it was pressed and where
/// the finger was last, so each handler gets the drag's total translation from the press.
class DragTracker {
public:
    bool isActive() const { return active; }
    QPointF pressPoint() const { return start; }

    void press(QPointF point) {
        active = true;
        start = last = point;
    }
    /// The total translation to the point; none when no stream is active or the finger is
    /// where it already was (a release where the last move ended).
    std::optional<QPointF> moveTo(QPointF point) {
        if (!active || point == last) return std::nullopt;
        last = point;
        return point - start;
    }
    /// Ends the stream; false when none was active.
    bool end() {
        const bool wasActive = active;
        active = false;
        return wasActive;
    }

private:
    bool active = false;
    QPointF start;
    QPointF last;
};

} // namespace vemo
