#pragma once

#include <QEasingCurve>
#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <array>

namespace vemo {

/// One timing curve of the interface: a duration and a cubic Bezier from (0, 0) to (1, 1).
/// QML animations take `durationMilliseconds` and, with `Easing.Bezier`, `bezierCurve`.
class AnimationCurve {
    Q_GADGET
    QML_VALUE_TYPE(animationCurve)
    Q_PROPERTY(double duration READ duration CONSTANT)
    Q_PROPERTY(int durationMilliseconds READ durationMilliseconds CONSTANT)
    Q_PROPERTY(QList<qreal> bezierCurve READ bezierCurve CONSTANT)

public:
    constexpr AnimationCurve() = default;
    constexpr AnimationCurve(double seconds, double x1, double y1, double x2, double y2)
        : seconds(seconds), points{x1, y1, x2, y2} {}

    static constexpr AnimationCurve easeIn(double seconds) { return {seconds, 0.42, 0, 1, 1}; }
    static constexpr AnimationCurve easeOut(double seconds) { return {seconds, 0, 0, 0.58, 1}; }
    static constexpr AnimationCurve easeInOut(double seconds) {
        return {seconds, 0.42, 0, 0.58, 1};
    }

    /// Seconds.
    double duration() const { return seconds; }
    /// The duration rounded to whole milliseconds, as QML animations take it.
    int durationMilliseconds() const;
    /// The two control points, x1, y1, x2, y2.
    const std::array<double, 4>& controlPoints() const { return points; }
    /// The control points followed by the end point (1, 1), the form of `Easing.bezierCurve`.
    QList<qreal> bezierCurve() const;
    QEasingCurve easingCurve() const;

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
    double seconds = 0.0;
    std::array<double, 4> points{0, 0, 1, 1};
};

} // namespace vemo
