/*
 * Turns a curve into the forms Qt animations take: whole milliseconds, a flat Bezier list that
 * ends at (1, 1), or a one-segment QEasingCurve.
 */
#include "VemoLibrary/theme/AnimationCurve.h"

#include <QPointF>

#include <cmath>

namespace vemo {

int AnimationCurve::durationMilliseconds() const {
    // lround rounds half away from zero, so 1/6 s (166.67 ms) gives 167 and 0.35 s gives 350.
    return static_cast<int>(std::lround(seconds * 1000.0));
}

QList<qreal> AnimationCurve::bezierCurve() const {
    return {points[0], points[1], points[2], points[3], 1.0, 1.0};
}

QEasingCurve AnimationCurve::easingCurve() const {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(points[0], points[1]), QPointF(points[2], points[3]),
                                QPointF(1.0, 1.0));
    return curve;
}

} // namespace vemo
