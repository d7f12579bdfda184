/*
 * Turns press, move, release and cancel into a tap that counts only if the finger stays near its
 * start. press drops any earlier touch, and each movement's translation from the press point
 * decides touched. finish reports ended or canceled from that flag before clearing it. setTouched
 * keeps isTouched, the opacity and its curve in step.
 */
#include "VemoLibrary/controls/VemoButtonGesture.h"

namespace vemo {

void VemoButtonGesture::press(double x, double y) {
    cancel();
    touch.press({x, y});
    changed({0.0, 0.0});
}

void VemoButtonGesture::move(double x, double y) {
    if (const auto moved = touch.moveTo({x, y})) changed(*moved);
}

void VemoButtonGesture::release(double x, double y) {
    if (!touch.isActive()) return;
    move(x, y);
    touch.end();
    finish();
}

void VemoButtonGesture::cancel() {
    if (!touch.end()) return;
    // Clearing touched first makes finish report canceled, never ended.
    setTouched(false);
    finish();
}

void VemoButtonGesture::changed(QPointF translation) {
    if (!touchBegun) {
        touchBegun = true;
        Q_EMIT hasBegunChanged();
        Q_EMIT begun();
    }
    const double distanceSquared =
        translation.x() * translation.x() + translation.y() * translation.y();
    // Example: a translation of (60, 60) gives 7200, inside; (66, 66) gives exactly 8712, which is
    // outside because the test is strict.
    setTouched(distanceSquared < touchRadiusSquared);
}

void VemoButtonGesture::finish() {
    if (touched)
        Q_EMIT ended();
    else
        Q_EMIT canceled();
    touchBegun = false;
    Q_EMIT hasBegunChanged();
    setTouched(false);
}

void VemoButtonGesture::setTouched(bool isTouched) {
    if (touched == isTouched) return;
    touched = isTouched;
    // The curve first: a view's opacity behaviour reads it when the opacity moves.
    Q_EMIT opacityAnimationChanged();
    Q_EMIT isTouchedChanged();
    Q_EMIT opacityChanged();
}

void VemoButtonGesture::setReleaseAnimation(const AnimationCurve& animation) {
    if (releaseCurve == animation) return;
    releaseCurve = animation;
    Q_EMIT releaseAnimationChanged();
    if (!touched) Q_EMIT opacityAnimationChanged();
}

AnimationCurve VemoButtonGesture::opacityAnimation() const {
    return touched ? Animation::controlTouch() : releaseCurve;
}

} // namespace vemo
