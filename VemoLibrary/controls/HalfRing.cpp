#include "VemoLibrary/controls/HalfRing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vemo {

namespace {
/// Segments of the half circle at the rounded end: smooth at every zoom the dial is drawn at.
constexpr int arcSegments = 48;
} // namespace

QPolygonF HalfRing::trimmed(const QRectF& rect, double from, double to, bool mirrored) const {
    if (!std::isfinite(from) || !std::isfinite(to)) return {};
    from = std::clamp(from, 0.0, 1.0);
    to = std::clamp(to, 0.0, 1.0);
    if (to <= from) return {};
    const double r = std::max(radius, 0.0);
    const double midX = rect.center().x();
    const double straight = std::max(rect.right() - r - midX, 0.0);
    const double arc = std::numbers::pi * r;
    const double total = 2.0 * straight + arc;
    if (total <= 0.0) return {};
    const QPointF centre(rect.right() - r, rect.top() + r);

    // The point at a distance along the way.
    const auto at = [&](double s) -> QPointF {
        if (s <= straight) return {midX + s, rect.top()};
        if (s <= straight + arc) {
            const double angle = -std::numbers::pi / 2.0 + (s - straight) / r;
            return {centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle)};
        }
        return {rect.right() - r - (s - straight - arc), rect.top() + 2.0 * r};
    };

    const double start = from * total;
    const double end = to * total;
    QPolygonF points;
    points.append(at(start));
    // The corners of the way between the two ends: the arc's start, its inner points, its end.
    const double step = arc / arcSegments;
    for (int i = 0; i <= arcSegments; ++i) {
        const double s = straight + i * step;
        if (s > start && s < end) points.append(at(s));
    }
    points.append(at(end));
    if (mirrored)
        for (QPointF& p : points) p.setX(2.0 * midX - p.x());
    return points;
}

} // namespace vemo
