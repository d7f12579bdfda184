#pragma once

#include "VemoLibrary/controls/AUParameterViewModel.h"

#include <QObject>
#include <QPointer>

namespace vemo {

/// The base of the controls' actions on one parameter view model (pop-up choice, trigger,
/// toggles, two-state button): it holds the view model and follows the fields a subclass
/// observes, for the current view model only.
class AUParameterAction : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A base of the control actions")

    Q_PROPERTY(vemo::AUParameterViewModel* parameter READ parameter WRITE setParameter NOTIFY
                   parameterChanged)

public:
    explicit AUParameterAction(QObject* parent = nullptr) : QObject(parent) {}

    AUParameterViewModel* parameter() const { return model; }
    void setParameter(AUParameterViewModel* parameter);

Q_SIGNALS:
    void parameterChanged();

protected:
    /// Connects to the fields of a newly set view model that the subclass shows; the
    /// connections end when another is set.
    virtual void observe(AUParameterViewModel& parameter);

    QPointer<AUParameterViewModel> model;
};

} // namespace vemo
