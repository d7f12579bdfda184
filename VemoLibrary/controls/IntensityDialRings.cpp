/*
 * Turns a parameter's value and the last pulled modulation into polylines along the dial's capsule
 * outline, computed afresh by the run getters. Value changes arrive through a connection to the
 * parameter, modulation only through pullModulation, and a unit length change re-announces every
 * measure and ring.
 */
#include "VemoLibrary/controls/IntensityDialRings.h"

#include "VemoLibrary/controls/HalfRing.h"

#include <cmath>

namespace vemo {

IntensityDialRings::IntensityDialRings(QObject* parent) : ControlMeasures(parent) {
    const auto remeasure = [this] {
        Q_EMIT measuresChanged();
        Q_EMIT valueRingChanged();
        Q_EMIT modulationRingChanged();
    };
    connect(this, &ControlMeasures::unitLengthChanged, this, remeasure);
}

void IntensityDialRings::setParameter(ParameterViewModel* parameter) {
    if (model == parameter) return;
    // Dropping the old connection first stops a replaced parameter from still signalling; the
    // modulation is zeroed so the new parameter does not show the old one's until the next pull.
    disconnect(valueConnection);
    model = parameter;
    modulation = 0.0;
    if (parameter != nullptr)
        valueConnection = connect(parameter, &ParameterViewModel::valueChanged, this, [this] {
            Q_EMIT valueRingChanged();
            Q_EMIT modulationRingChanged();
        });
    Q_EMIT parameterChanged();
    Q_EMIT valueRingChanged();
    Q_EMIT modulationRingChanged();
}

QRectF IntensityDialRings::ringRect() const {
    const double t = lineWidth();
    return QRectF(0.0, 0.0, dialWidth(), capsuleHeight()).adjusted(t / 2, t / 2, -t / 2, -t / 2);
}

ModulationRing IntensityDialRings::ring() const {
    return ModulationRing::of(value(), modulation);
}

QList<QPolygonF> IntensityDialRings::valueRuns() const {
    const QRectF rect = ringRect();
    const ModulationRing r = ring();
    const QPolygonF run = HalfRing{rect.height() / 2}.trimmed(rect, 0.0, r.magnitude, r.side < 0.0);
    if (run.isEmpty()) return {};
    return {run};
}

QList<QPolygonF> IntensityDialRings::modulationRuns() const {
    const QRectF rect = ringRect();
    const ModulationRing r = ring();
    const HalfRing half{rect.height() / 2};
    QList<QPolygonF> runs;
    const QPolygonF own = half.trimmed(rect, r.low, r.high, r.side < 0.0);
    if (!own.isEmpty()) runs.append(own);
    // The second run lies on the other half, mirrored the opposite way, and starts at the top
    // centre.
    const QPolygonF other = half.trimmed(rect, 0.0, r.over, r.side > 0.0);
    if (!other.isEmpty()) runs.append(other);
    return runs;
}

void IntensityDialRings::pullModulation() {
    double m = model ? model->modulationUIValue() : 0.0;
    // A modulation that is not finite counts as none.
    if (!std::isfinite(m)) m = 0.0;
    if (m == modulation) return;
    modulation = m;
    Q_EMIT modulationRingChanged();
}

} // namespace vemo
