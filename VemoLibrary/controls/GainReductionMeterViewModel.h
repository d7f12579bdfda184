#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace vemo {

/// What a gain reduction meter polls from a dynamics editor once per display frame: the current
/// reduction as a fraction of the meter's length (0 none, 1 a full bar; not clamped by the
/// meter) and, where the module keeps one, a resettable peak as text.
class GainReductionMeterViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Gain reduction meters are fed by their editors")

    Q_PROPERTY(bool hasPeakValue READ hasPeakValue CONSTANT)

public:
    explicit GainReductionMeterViewModel(QObject* parent = nullptr) : QObject(parent) {}

    /// The peak as display text.
    Q_INVOKABLE virtual QString peakGRValue() const = 0;
    /// The label shows the peak and resets it when tapped.
    virtual bool hasPeakValue() const = 0;
    Q_INVOKABLE virtual void reset() = 0;
    /// May refresh the peak, so a frame reads it first and the peak afterwards.
    Q_INVOKABLE virtual double normalizedGainReduction() = 0;
};

} // namespace vemo
