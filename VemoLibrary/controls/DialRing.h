#pragma once

#include <QPointF>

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
