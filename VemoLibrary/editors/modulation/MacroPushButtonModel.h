#pragma once

#include "VemoLibrary/controls/AUParameterViewModel.h"

#include <QObject>
#include <QPointer>
#include <QtQmlIntegration/qqmlintegration.h>

namespace vemo {

/// The Macro Button's push button: a touch flips the on/off parameter at once, each crossing of
/// the button's revert edge flips it again (so sliding out restores the old state), and the end
/// of the touch leaves the state reached. The parameter hears one touch, a value per flip and
/// one release.
class MacroPushButtonModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(
        AUParameterViewModel* parameter READ parameter WRITE setParameter NOTIFY parameterChanged)
    /// The face shows "on": the value is 0.5 or more.
    Q_PROPERTY(bool isOn READ isOn NOTIFY isOnChanged)

public:
    explicit MacroPushButtonModel(QObject* parent = nullptr) : QObject(parent) {}

    AUParameterViewModel* parameter() const { return control; }
    void setParameter(AUParameterViewModel* parameter);
    bool isOn() const;

    /// The first contact: touch, then the opposite state written.
    Q_INVOKABLE void push();
    /// The finger crossed the revert edge: the opposite state written, without a new touch.
    Q_INVOKABLE void revert();
    /// The end of the touch: release.
    Q_INVOKABLE void release();

Q_SIGNALS:
    void parameterChanged();
    void isOnChanged();

private:
    void flip();

    QPointer<AUParameterViewModel> control;
    QMetaObject::Connection valueConnection;
};

} // namespace vemo
