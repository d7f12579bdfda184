#pragma once

#include <QPointF>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace vemo {

// Every dial is a circle open at the bottom: a 72° gap centred straight down, so the usable
// arc sweeps 288° clockwise from the lower left over the top to the lower right. Angles are in
// degrees in the screen convention: 0° points right and angles grow clockwise (90° is down).
inline constexpr double dialHalfGapAngle = 36.0;
inline constexpr double dialSweepAngle = 288.0;
inline constexpr double dialStartAngle = 90.0 + dialHalfGapAngle;

/// The angle of a normalised position on a dial: 0 at 126°, 0.5 straight up, 1 at 414° (54°).
constexpr double dialAngle(double position) {
    return dialStartAngle + position * dialSweepAngle;
}

/// The shape of every arc a dial draws: its value arc and the modulation arc around it. A ring
/// segment `thickness` wide whose outer edge lies on the circle as wide as the rectangle.
struct DialRing {
    double thickness = 0.0;
    /// Between two positions rather than from the ring's start.
    bool isSymmetric = false;
    /// Where a symmetric arc begins (one of its ends).
    double startValue = 0.0;
    double value = 0.0;

    /// The arc for a rectangle of width w and height h: drawn clockwise from `from` to `to`
    /// around `centre` at the mid radius, stroked `thickness` wide with flat ends.
    struct Arc {
        double from = 0.0;
        double to = 0.0;
        QPointF centre;
        /// (w − thickness) / 2: the height enters only the centre.
        double radius = 0.0;

        double sweep() const { return to - from; }
        /// Equal ends draw nothing.
        bool isEmpty() const { return from == to; }

        /// The arc at its mid radius as a polyline from `from` to `to`, a point at least every
        /// 3° (the chord then strays less than 0.002 × radius from the circle); empty when the
        /// arc is. Drawn as an ordinary stroke, it clips like any other item.
        QPolygonF polyline() const {
            QPolygonF points;
            if (isEmpty() || !std::isfinite(from) || !std::isfinite(to)) return points;
            const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(sweep()) / 3.0)));
            points.reserve(steps + 1);
            for (int i = 0; i <= steps; ++i) {
                const double radians = (from + sweep() * i / steps) * M_PI / 180.0;
                points.append(centre +
                              QPointF(radius * std::cos(radians), radius * std::sin(radians)));
            }
            return points;
        }
    };

    Arc arc(double width, double height) const {
        const double a0 = dialAngle(startValue);
        Arc arc;
        if (isSymmetric && startValue > value) {
            arc.from = a0 - (startValue - value) * dialSweepAngle;
            arc.to = a0;
        } else if (isSymmetric) {
            arc.from = a0;
            arc.to = a0 + (value - startValue) * dialSweepAngle;
        } else {
            arc.from = a0;
            arc.to = a0 + value * dialSweepAngle;
        }
        arc.centre = {width / 2.0, height / 2.0};
        arc.radius = (width - thickness) / 2.0;
        return arc;
    }
};

} // namespace vemo
