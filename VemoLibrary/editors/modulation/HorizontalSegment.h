#pragma once

#include <QPainterPath>
#include <QRectF>

namespace vemo {

/// The sustain line of an envelope: a level held across the whole width of its frame.
struct HorizontalSegment {
    /// Normalised level, 0 at the frame's bottom, 1 at its top.
    double level = 0.0;
    /// Stroke width in points.
    double thickness = 1.0;

    /// The outline of the line stroked `thickness` wide with round caps, to be filled.
    QPainterPath path(const QRectF& frame) const;
};

} // namespace vemo
