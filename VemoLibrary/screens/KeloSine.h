#pragma once

#include <QPainterPath>
#include <QRectF>

namespace vemo {

/// The wave of the application's icon: one period of a raised cosine that hangs from the top
/// edge of its rectangle, touches the bottom edge at the horizontal centre and is closed along
/// the vertical middle of both sides.
class KeloSine {
public:
    KeloSine() = delete;

    /// The closed wave in that rectangle: from the middle of the left edge up to the top-left
    /// corner, along the curve in steps of one point (the right edge only when a step lands on
    /// it), to the middle of the right edge, and closed.
    static QPainterPath path(const QRectF& rect);
};

} // namespace vemo
