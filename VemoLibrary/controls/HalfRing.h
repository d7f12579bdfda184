#pragma once

#include <QPolygonF>
#include <QRectF>

namespace vemo {

/// The right half of a capsule's outline inside a rectangle whose height is twice `radius`: from
/// the top centre along the top edge, around the right end and back along the bottom edge to
/// the bottom centre (clockwise). Mirrored, it is the left half, running counter-clockwise.
struct HalfRing {
    double radius = 0.0;

    /// The stretch from fraction `from` to fraction `to` of the way's length (each clamped to
    /// 0 ... 1), as points along it; empty when nothing is left. Mirrored about the
    /// rectangle's vertical centre line when `mirrored`.
    QPolygonF trimmed(const QRectF& rect, double from, double to, bool mirrored) const;
};

} // namespace vemo
