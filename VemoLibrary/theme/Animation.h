#pragma once

#include "VemoLibrary/theme/AnimationCurve.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace vemo {

/// The shared timing curves of touches, releases, indicators and panels, and the numbers many
/// views share. Constants: QML reads them as the singleton `Motion` (Qt Quick has its own
/// `Animation`).
class Animation : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Motion)
    QML_SINGLETON

    Q_PROPERTY(vemo::AnimationCurve controlTouch READ controlTouch CONSTANT)
    Q_PROPERTY(vemo::AnimationCurve controlRelease READ controlRelease CONSTANT)
    Q_PROPERTY(vemo::AnimationCurve controlIndicator READ controlIndicator CONSTANT)
    Q_PROPERTY(
        vemo::AnimationCurve modulationSourceListUpdate READ modulationSourceListUpdate CONSTANT)
    Q_PROPERTY(vemo::AnimationCurve moduleCollapse READ moduleCollapse CONSTANT)
    Q_PROPERTY(vemo::AnimationCurve moduleExpand READ moduleExpand CONSTANT)
    Q_PROPERTY(vemo::AnimationCurve presetBrowserToggle READ presetBrowserToggle CONSTANT)
    /// What a change of theme or zoom animates with.
    Q_PROPERTY(vemo::AnimationCurve defaultAnimation READ defaultAnimation CONSTANT)

    Q_PROPERTY(double touchedControlOpacity READ touchedControlOpacity CONSTANT)
    Q_PROPERTY(double softTouchedControlOpacity READ softTouchedControlOpacity CONSTANT)
    Q_PROPERTY(double disabledControlOpacity READ disabledControlOpacity CONSTANT)
    Q_PROPERTY(double goldenRatio READ goldenRatio CONSTANT)
    Q_PROPERTY(double appIconRadiusRatio READ appIconRadiusRatio CONSTANT)
    Q_PROPERTY(double audioUnitViewWidth READ audioUnitViewWidth CONSTANT)
    Q_PROPERTY(double audioUnitViewHeight READ audioUnitViewHeight CONSTANT)
    Q_PROPERTY(double smallestDeviceWidth READ smallestDeviceWidth CONSTANT)

public:
    /// No default constructor: QML would make its own instead of asking create().
    explicit Animation(QObject* parent) : QObject(parent) {}

    /// The window's Animation when its owner attached one (ViewEnvironment), else a new one
    /// the engine owns: the values are the same either way.
    static Animation* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    static constexpr AnimationCurve controlTouch() { return AnimationCurve::easeOut(0.05); }
    static constexpr AnimationCurve controlRelease() {
        return AnimationCurve::easeInOut(1.0 / 3.0);
    }
    static constexpr AnimationCurve controlIndicator() {
        return AnimationCurve::easeInOut(1.0 / 6.0);
    }
    static constexpr AnimationCurve modulationSourceListUpdate() {
        return AnimationCurve::easeInOut(1.0 / 3.0);
    }
    static constexpr AnimationCurve moduleCollapse() { return AnimationCurve::easeIn(1.0 / 6.0); }
    static constexpr AnimationCurve moduleExpand() { return AnimationCurve::easeOut(1.0 / 6.0); }
    static constexpr AnimationCurve presetBrowserToggle() {
        return AnimationCurve::easeInOut(0.25);
    }
    static constexpr AnimationCurve defaultAnimation() { return AnimationCurve::easeInOut(0.35); }

    /// Opacity of a control's highlight while it is touched.
    static constexpr double touchedControlOpacity() { return 0.5; }
    static constexpr double softTouchedControlOpacity() { return 0.75; }
    static constexpr double disabledControlOpacity() { return 0.5; }
    static constexpr double goldenRatio() { return 1.61803398875; }
    /// The app icon's corner radius as a fraction of its side.
    static constexpr double appIconRadiusRatio() { return 3.0 / 13.0; }
    /// The plug-in view's size, device-independent pixels.
    static constexpr double audioUnitViewWidth() { return 1024; }
    static constexpr double audioUnitViewHeight() { return 335; }
    /// The narrowest width the layout supports, device-independent pixels.
    static constexpr double smallestDeviceWidth() { return 320; }

    /// The margin on each side of an element of that size that makes its touch area reach
    /// `touchTarget`: (touchTarget − size) / 2, or 0 when the element is larger.
    Q_INVOKABLE static double paddingForTouchTarget(double touchTarget, double ofSize) {
        const double padding = (touchTarget - ofSize) * 0.5;
        return padding >= 0 ? padding : 0.0;
    }
};

} // namespace vemo
