#pragma once

#include "platform/audiounit/model/HostTimeClock.h"

#include <QPointF>

#include <cstdint>

namespace vemo {

/// Counts the taps of a double or triple tap inside a control's one press-move-release stream.
/// A press and release that stays within the slop is a tap; a tap whose press comes within the
/// double-click interval of the previous tap's press, and within the slop of where the series
/// began, continues the series; a third tap ends it. Interval and slop come from the platform's
/// style hints while a QGuiApplication runs.
class TapCounter {
public:
    TapCounter();

    void setClock(HostTimeClock clock);
    /// Milliseconds between the presses of two taps of one series.
    void setInterval(int milliseconds);
    int interval() const { return intervalMs; }
    /// Points a tap may move and still count, and its distance from the series' first tap.
    void setSlop(double points);
    double slop() const { return slopPoints; }

    void press(QPointF point);
    /// The tap's number in its series (1, 2 or 3), or 0 when the touch was no tap.
    int release(QPointF point);
    /// The touch ends without a tap, and the series with it.
    void cancel();

private:
    bool isNear(QPointF a, QPointF b) const;

    HostTimeClock clock = currentHostTime;
    int intervalMs = 400;
    double slopPoints = 5.0;
    bool isPressed = false;
    uint64_t pressTime = 0;
    QPointF pressPoint;
    int count = 0;
    uint64_t lastTapPressTime = 0;
    QPointF seriesPoint;
};

} // namespace vemo
