/*
 * Derives every rectangle, radius and arc a slider or dial view draws from the measures and the
 * model's value. There are three signals: layoutChanged for size and kind, valueGeometryChanged
 * for the value, and modulationChanged for the modulation. A layout change emits all three,
 * because the value and modulation figures depend on the layout. observeParameter follows the
 * current model's value and symmetry signals. The modulation is cached by pullModulation, and no
 * figure polls the model itself.
 */
#include "VemoLibrary/controls/ParameterSliderGeometry.h"

#include <algorithm>
#include <cmath>

namespace vemo {

ParameterSliderGeometry::ParameterSliderGeometry(QObject* parent) : ParameterSliderBase(parent) {
    for (const auto signal :
         {&ControlMeasures::unitLengthChanged, &ControlMeasures::touchTargetChanged})
        connect(this, signal, this, &ParameterSliderGeometry::announceLayout);
    for (const auto signal :
         {&ParameterSliderBase::typeChanged, &ParameterSliderBase::sliderLengthChanged})
        connect(this, signal, this, &ParameterSliderGeometry::announceLayout);
    // A new model must be re-wired before its value changes can notify this object.
    connect(this, &ParameterSliderBase::parameterChanged, this,
            &ParameterSliderGeometry::observeParameter);
}

void ParameterSliderGeometry::observeParameter() {
    // Dropping the old model's connections stops a replaced model from still triggering redraws.
    if (observed) disconnect(observed, nullptr, this, nullptr);
    observed = model;
    if (observed) {
        const auto valueMoved = [this] {
            Q_EMIT valueGeometryChanged();
            Q_EMIT modulationChanged();
        };
        connect(observed, &ParameterViewModel::valueChanged, this, valueMoved);
        // A symmetry change moves the fill's start and the arc's origin just as a value change
        // does. Both also emit modulationChanged, because the bar and the arc start at the value.
        connect(observed, &ParameterViewModel::isZeroSymmetricalChanged, this, valueMoved);
    }
    // These are emitted even with no model, since position then falls back to 0.
    Q_EMIT valueGeometryChanged();
    Q_EMIT modulationChanged();
}

QRectF ParameterSliderGeometry::trackRect() const {
    if (isDial()) return {};
    const double s = measures().sliderLength;
    const double thickness = 0.5 * normalHandleWidth();
    const double t = touchTarget();
    // The track is centred across the touch target; for example, t = 44 and thickness 6 give y =
    // 19.
    if (isHorizontal()) return {0.0, (t - thickness) / 2.0, s, thickness};
    return {(t - thickness) / 2.0, 0.0, thickness, s};
}

QRectF ParameterSliderGeometry::fillRect() const {
    if (isDial()) return {};
    const double s = measures().sliderLength;
    const double v = position();
    const double thickness = 0.25 * unitLength();
    const double t = touchTarget();
    // A horizontal fill always starts at the leading end.
    if (isHorizontal()) return {0.0, (t - thickness) / 2.0, v * s, thickness};
    double fillLength;
    if (isSymmetric())
        fillLength = v > 0.5 ? (v - 0.5) * s : (0.5 - v) * s;
    else
        fillLength = v * s;
    // Centred on the track, then moved: from the centre to the value when symmetric, from the
    // bottom to the value otherwise.
    const double offset = isSymmetric() ? (0.25 - 0.5 * v) * s : (0.5 - 0.5 * v) * s;
    const double middle = s / 2.0 + offset;
    return {(t - thickness) / 2.0, middle - fillLength / 2.0, thickness, fillLength};
}

QRectF ParameterSliderGeometry::handleRect() const {
    if (isDial()) return {};
    const double s = measures().sliderLength;
    const double n = normalHandleWidth();
    const double v = position();
    const double t = touchTarget();
    // The handle travels s − n, so its edges meet the track's ends at 0 and 1; vertically the
    // position is inverted, so 1 is at the top.
    if (isHorizontal()) return {(s - n) * v, (t - n) / 2.0, n, n};
    return {(t - n) / 2.0, (s - n) * (1.0 - v), n, n};
}

QRectF ParameterSliderGeometry::dialRect() const {
    if (!isDial()) return {};
    const double d = measures().dialDiameter;
    return {(width() - d) / 2.0, (height() - d) / 2.0, d, d};
}

double ParameterSliderGeometry::ringRadius() const {
    const auto m = measures();
    // This is the mid radius of the ring's stroke, so the stroke stays inside the face.
    return (m.dialDiameter - m.ringThickness) / 2.0;
}

DialRing::Arc ParameterSliderGeometry::valueArc() const {
    if (!isDial()) return {};
    const auto m = measures();
    const bool symmetric = isSymmetric();
    // A symmetric value's arc starts at 0.5, the top, and other arcs start at 0.
    const DialRing ring{m.ringThickness, symmetric, symmetric ? 0.5 : 0.0, position()};
    DialRing::Arc arc = ring.arc(m.dialDiameter, m.dialDiameter);
    // The arc is computed in a square of the dial's diameter, then re-centred on the cell's
    // centre.
    arc.centre = centre();
    return arc;
}

void ParameterSliderGeometry::pullModulation() {
    double m = model ? model->modulationUIValue() : 0.0;
    // A non-finite reading counts as no modulation, and an unchanged one emits nothing, so
    // per-frame polling does not force redraws.
    if (!std::isfinite(m)) m = 0.0;
    if (m == lastModulation) return;
    lastModulation = m;
    Q_EMIT modulationChanged();
}

QRectF ParameterSliderGeometry::modulationBar() const {
    if (isDial()) return {};
    const double n = normalHandleWidth();
    // l is the handle's travel.
    const double l = measures().sliderLength - n;
    const double v = position();
    const double m = lastModulation;
    const double e = std::clamp(v + m, 0.0, 1.0);
    const double thickness = modulationThickness();
    const double t = touchTarget();
    if (isHorizontal()) {
        const double middle = t / 2.0 + (1.0 - 0.5 * n);
        const double top = middle - thickness / 2.0;
        // Example with l = 100, n = 20, v = 0.5 and m = 0.2: e = 0.7, and the bar spans 70...90,
        // from the handle's far edge to e·l + n. A negative m instead spans e·l to v·l, ending at
        // the handle's near edge.
        if (m >= 0.0) return {v * l + n, top, (e - v) * l, thickness};
        return {e * l, top, (v - e) * l, thickness};
    }
    const double middle = t / 2.0 + (0.5 * n - 1.0);
    const double left = middle - thickness / 2.0;
    // y is inverted, so a rise spans from (1 − e)·l to the handle's top edge, and a fall spans
    // from its bottom edge downward.
    if (m >= 0.0) return {left, (1.0 - e) * l, thickness, (e - v) * l};
    return {left, (1.0 - v) * l + n, thickness, (v - e) * l};
}

double ParameterSliderGeometry::modulationRingRadius() const {
    return (measures().modulationRingDiameter - modulationThickness()) / 2.0;
}

DialRing::Arc ParameterSliderGeometry::modulationArc() const {
    if (!isDial()) return {};
    const double v = position();
    const double e = std::clamp(v + lastModulation, 0.0, 1.0);
    const double size = measures().modulationRingDiameter;
    // The ring runs from the value to the modulated position, both clamped to 0...1, on the
    // modulation ring's diameter.
    DialRing::Arc arc = DialRing{modulationThickness(), true, v, e}.arc(size, size);
    arc.centre = centre();
    return arc;
}

double ParameterSliderGeometry::position() const {
    const double v = model ? model->value() : 0.0;
    // A missing model or a non-finite value counts as 0, so every derived figure stays finite.
    return std::isfinite(v) ? v : 0.0;
}

void ParameterSliderGeometry::announceLayout() {
    Q_EMIT layoutChanged();
    Q_EMIT valueGeometryChanged();
    Q_EMIT modulationChanged();
}

} // namespace vemo
