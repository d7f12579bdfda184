/*
 * Counts the taps of a series from press and release calls, timed by a replaceable host-time
 * clock. press decides whether the series goes on; release decides whether the touch was a tap and
 * numbers it.
 */
#include "VemoLibrary/controls/TapCounter.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <cmath>

namespace vemo {

TapCounter::TapCounter() {
    // Style hints are read only under a QGuiApplication; otherwise the defaults stay.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        const QStyleHints* hints = QGuiApplication::styleHints();
        intervalMs = hints->mouseDoubleClickInterval();
        slopPoints = hints->mouseDoubleClickDistance();
    }
}

void TapCounter::setClock(HostTimeClock newClock) {
    // An empty clock falls back to currentHostTime, so clock() can always be called.
    clock = newClock ? std::move(newClock) : HostTimeClock(currentHostTime);
}

void TapCounter::setInterval(int milliseconds) {
    intervalMs = milliseconds;
}

void TapCounter::setSlop(double points) {
    slopPoints = points;
}

void TapCounter::press(QPointF point) {
    const uint64_t now = clock();
    // now >= lastTapPressTime guards the unsigned subtraction, so a clock that went back breaks
    // the series. The interval is scaled by 1,000,000, so 400 ms allows 400,000,000 clock units.
    const bool continues = count > 0 && now >= lastTapPressTime &&
                           now - lastTapPressTime <= uint64_t(intervalMs) * 1'000'000u &&
                           isNear(point, seriesPoint);
    if (!continues) {
        count = 0;
        seriesPoint = point;
    }
    isPressed = true;
    pressTime = now;
    pressPoint = point;
}

int TapCounter::release(QPointF point) {
    if (!isPressed) return 0;
    isPressed = false;
    if (!isNear(point, pressPoint)) {
        count = 0;
        return 0;
    }
    lastTapPressTime = pressTime;
    const int tap = ++count;
    // After the third tap the count restarts, so a fourth quick tap counts as 1.
    if (count >= 3) count = 0;
    return tap;
}

void TapCounter::cancel() {
    isPressed = false;
    count = 0;
}

bool TapCounter::isNear(QPointF a, QPointF b) const {
    return std::hypot(a.x() - b.x(), a.y() - b.y()) <= slopPoints;
}

} // namespace vemo
