#pragma once

#include "VemoLibrary/controls/ControlMeasures.h"
#include "VemoLibrary/controls/ModulationRing.h"
#include "VemoLibrary/controls/ParameterViewModel.h"

#include <QList>
#include <QPointer>
#include <QPolygonF>
#include <QRectF>
#include <QtQmlIntegration/qqmlintegration.h>

namespace vemo {

/// What an intensity dial draws: a capsule 5 u by 1.75 u whose outline carries, from the top
/// centre, the intensity's magnitude (right for positive, left for negative intensities) and,
/// in a second colour, the stretch the modulation currently moves it by. Each half of the
/// outline is a HalfRing inset by half a thin line, so the stroke lies just inside the capsule.
/// The view calls pullModulation() once per display frame; the value ring follows the
/// parameter's value. Coordinates are the capsule's own.
class IntensityDialRings : public ControlMeasures {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(vemo::ParameterViewModel* parameter READ parameter WRITE setParameter NOTIFY
                   parameterChanged)
    /// The dial's width (5 u) and the capsule's height (1.75 u).
    Q_PROPERTY(double dialWidth READ dialWidth NOTIFY measuresChanged)
    Q_PROPERTY(double capsuleHeight READ capsuleHeight NOTIFY measuresChanged)
    Q_PROPERTY(double lineWidth READ lineWidth NOTIFY measuresChanged)
    Q_PROPERTY(QList<QPolygonF> valueRuns READ valueRuns NOTIFY valueRingChanged)
    Q_PROPERTY(QList<QPolygonF> modulationRuns READ modulationRuns NOTIFY modulationRingChanged)

public:
    explicit IntensityDialRings(QObject* parent = nullptr);

    ParameterViewModel* parameter() const { return model; }
    void setParameter(ParameterViewModel* parameter);

    double dialWidth() const { return 5.0 * unitLength(); }
    double capsuleHeight() const { return 1.75 * unitLength(); }
    double lineWidth() const { return thinLineThickness(); }
    /// The rectangle the rings run in: the capsule less half a line on every side.
    QRectF ringRect() const;

    /// The value and the modulation last pulled.
    ModulationRing ring() const;
    QList<QPolygonF> valueRuns() const;
    QList<QPolygonF> modulationRuns() const;

    /// Reads the parameter's modulation; announces the modulation ring when it changed.
    Q_INVOKABLE void pullModulation();

Q_SIGNALS:
    void parameterChanged();
    void measuresChanged();
    void valueRingChanged();
    void modulationRingChanged();

private:
    double value() const { return model ? model->value() : 0.5; }

    QPointer<ParameterViewModel> model;
    QMetaObject::Connection valueConnection;
    double modulation = 0.0;
};

} // namespace vemo
