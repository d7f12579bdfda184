/*
 * Computes a segment's sampled centre line and strokes it into a fillable outline. Sampling
 * follows the exponential shape, with one point per point of width, and always ends exactly on the
 * end point.
 */
#include "VemoLibrary/editors/modulation/ExponentialSegment.h"

#include <QPainterPathStroker>

#include <cmath>

namespace vemo {

double ExponentialSegment::shape(double t, double k) {
    // An exact k of 0 would give 0/0, so it falls back to the straight line.
    if (k == 0.0) return t;
    return std::expm1(k * t) / std::expm1(k);
}

QPolygonF ExponentialSegment::points(const QRectF& frame) const {
    const double m = time * frame.width();
    // Slope 0 gives k = 10, slope 0.5 gives 0 and slope 1 gives −10.
    const double k = 10.0 - 20.0 * slope;
    const auto pointAt = [&](double t, double level) {
        return QPointF(frame.left() + t * m, frame.top() + frame.height() * (1.0 - level));
    };
    QPolygonF line;
    line << QPointF(frame.left(), frame.top() + frame.height() * (1.0 - startLevel));
    if (std::isfinite(m) && m > 0.0) {
        // One sample per point of width. For m = 2.5 the samples are t = 0.4 and 0.8; t = 1.2
        // stops the loop.
        const double step = 1.0 / m;
        line.reserve(static_cast<qsizetype>(m) + 3);
        for (long i = 1;; ++i) {
            const double t = static_cast<double>(i) * step;
            if (t > 1.0) break;
            line << pointAt(t, startLevel + (endLevel - startLevel) * shape(t, k));
            // A sample landing exactly on 1 is the last one.
            if (t == 1.0) break;
        }
    }
    // A width that is not finite collapses to zero, making a vertical jump.
    const double width = std::isfinite(m) ? m : 0.0;
    const QPointF end(frame.left() + width, frame.top() + frame.height() * (1.0 - endLevel));
    // The end point is added even when it equals the start, so the line always has at least two
    // points.
    if (line.size() == 1 || line.back() != end) line << end;
    return line;
}

QPainterPath ExponentialSegment::path(const QRectF& frame) const {
    return strokedOutline(points(frame), thickness);
}

QPainterPath strokedOutline(const QPolygonF& line, double thickness) {
    QPainterPath centre;
    centre.addPolygon(line);
    QPainterPathStroker stroker;
    stroker.setWidth(thickness);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    stroker.setMiterLimit(10);
    QPainterPath outline = stroker.createStroke(centre);
    // Winding fill keeps overlapping parts of the stroke filled solid instead of cancelling out.
    outline.setFillRule(Qt::WindingFill);
    return outline;
}

} // namespace vemo
