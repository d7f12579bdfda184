#pragma once

#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>

namespace vemo {

/// One curved segment of an envelope drawn in a frame: it covers `time` of the frame's width
/// from its left edge and moves from `startLevel` to `endLevel` (0 at the frame's bottom, 1 at
/// its top) along f(t) = (e^(k·t) − 1)/(e^k − 1) with k = 10 − 20·`slope`: slope 0 changes
/// slowly first and steeply at the end, 1 the opposite, 0.5 is a straight line.
struct ExponentialSegment {
    /// Fraction of the frame's width the segment covers.
    double time = 0.0;
    /// Normalised levels, 0...1.
    double startLevel = 0.0;
    double endLevel = 0.0;
    /// Normalised curvature, 0...1.
    double slope = 0.5;
    /// Stroke width in points.
    double thickness = 1.0;

    /// f(t) for the curvature k; t itself for k = 0. Computed with expm1 so that a slope a hair
    /// from 0.5 stays a straight line instead of losing its digits to e^k − 1 ≈ 0.
    static double shape(double t, double k);

    /// The centre line: one sample per point of horizontal extent from t = 0 (t = 1 only when a
    /// sample lands on it exactly), then the end point. A segment of no width (or of a width that
    /// is not a number) has only its start and end points: a vertical jump at its start.
    QPolygonF points(const QRectF& frame) const;
    /// The outline of the centre line stroked `thickness` wide with round caps, to be filled.
    QPainterPath path(const QRectF& frame) const;
};

/// The outline of a polyline stroked `thickness` wide with round caps and miter joins (limit
/// 10), to be filled.
QPainterPath strokedOutline(const QPolygonF& line, double thickness);

} // namespace vemo
