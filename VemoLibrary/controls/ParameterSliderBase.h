#pragma once

#include "VemoLibrary/controls/ControlMeasures.h"
#include "VemoLibrary/controls/ParameterSliderMeasures.h"
#include "VemoLibrary/controls/ParameterViewModel.h"

#include <QPointer>

namespace vemo {

/// What the logic of a slider or dial is made with: its view model, its kind and its track
/// length, besides the theme's measures.
class ParameterSliderBase : public ControlMeasures {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A base of the slider and dial logic")

    Q_PROPERTY(vemo::ParameterViewModel* parameter READ parameter WRITE setParameter NOTIFY
                   parameterChanged)
    /// The kind of control by its name ("horizontal", "smallDial" ...).
    Q_PROPERTY(QString type READ typeName WRITE setTypeName NOTIFY typeChanged)
    /// The slider's track length in points; 0 means 10 u. Not used by dials.
    Q_PROPERTY(
        double sliderLength READ sliderLength WRITE setSliderLength NOTIFY sliderLengthChanged)

public:
    explicit ParameterSliderBase(QObject* parent = nullptr) : ControlMeasures(parent) {}

    ParameterViewModel* parameter() const { return model; }
    void setParameter(ParameterViewModel* parameter);
    ParameterSliderType sliderType() const { return kind; }
    void setSliderType(ParameterSliderType type);
    QString typeName() const { return parameterSliderTypeName(kind); }
    /// An unknown name is ignored.
    void setTypeName(const QString& name);
    double sliderLength() const { return length; }
    void setSliderLength(double sliderLength);
    /// The kind's measures at the current unit length and touch target.
    ParameterSliderMeasures measures() const {
        return ParameterSliderMeasures::of(kind, unitLength(), touchTarget(), length);
    }

Q_SIGNALS:
    void parameterChanged();
    void typeChanged();
    void sliderLengthChanged();

protected:
    QPointer<ParameterViewModel> model;

private:
    ParameterSliderType kind = ParameterSliderType::horizontal;
    double length = 0.0;
};

} // namespace vemo
