#pragma once

#include "VemoLibrary/controls/DragTracker.h"
#include "VemoLibrary/theme/Animation.h"
#include "VemoLibrary/theme/AnimationCurve.h"

#include <QObject>
#include <QPointF>
#include <QtQmlIntegration/qqmlintegration.h>

namespace vemo {

/// The momentary button every tappable control is built on: it reports the start of a touch,
/// its end while the finger is still near where it started (within a circle of radius 66·√2,
/// about 93 points), and its end anywhere else; the label dims while the finger is down and
/// near.
///
/// Fed by the label's one mouse area with positions in the label's coordinates. A cancel ends
/// the touch like a release outside the circle.
class VemoButtonGesture : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool hasBegun READ hasBegun NOTIFY hasBegunChanged)
    /// The finger is down and inside the circle.
    Q_PROPERTY(bool isTouched READ isTouched NOTIFY isTouchedChanged)
    /// 0.5 while touched, else 1.
    Q_PROPERTY(double opacity READ opacity NOTIFY opacityChanged)
    /// The animation of every return to full opacity; callers pass Motion.controlRelease.
    Q_PROPERTY(vemo::AnimationCurve releaseAnimation READ releaseAnimation WRITE setReleaseAnimation
                   NOTIFY releaseAnimationChanged)
    /// The animation of the opacity's latest change: controlTouch towards 0.5, the release
    /// animation towards 1. It changes before the opacity does, so a view animating the opacity
    /// with it always runs the curve of the change at hand.
    Q_PROPERTY(
        vemo::AnimationCurve opacityAnimation READ opacityAnimation NOTIFY opacityAnimationChanged)

public:
    /// tx² + ty² below this (strictly) is inside.
    static constexpr double touchRadiusSquared = 8712.0;

    explicit VemoButtonGesture(QObject* parent = nullptr) : QObject(parent) {}

    bool hasBegun() const { return touchBegun; }
    bool isTouched() const { return touched; }
    double opacity() const { return touched ? 0.5 : 1.0; }
    AnimationCurve releaseAnimation() const { return releaseCurve; }
    void setReleaseAnimation(const AnimationCurve& animation);
    AnimationCurve opacityAnimation() const;

    Q_INVOKABLE void press(double x, double y);
    Q_INVOKABLE void move(double x, double y);
    Q_INVOKABLE void release(double x, double y);
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    /// Once at the start of each touch.
    void begun();
    /// The touch ended inside the circle.
    void ended();
    /// The touch ended outside it.
    void canceled();
    void hasBegunChanged();
    void isTouchedChanged();
    void opacityChanged();
    void releaseAnimationChanged();
    void opacityAnimationChanged();

private:
    void changed(QPointF translation);
    void finish();
    void setTouched(bool isTouched);

    DragTracker touch;
    bool touchBegun = false;
    bool touched = false;
    AnimationCurve releaseCurve = Animation::controlRelease();
};

} // namespace vemo
