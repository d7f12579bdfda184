#pragma once

#include "VemoLibrary/controls/AUParameterAction.h"

namespace vemo {

/// The actions of a circular or phase toggle, called by its press button: a two-state value is
/// on at a position of at least 0.5; off is index 0 (0.0), on index 1 (1.0), for a list of two
/// items and a numeric value alike. A press writes touch, the other state and release; a cancel
/// writes touch, the unchanged state again and release.
class ParameterToggleAction : public AUParameterAction {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool isOn READ isOn NOTIFY isOnChanged)

public:
    explicit ParameterToggleAction(QObject* parent = nullptr);

    bool isOn() const { return model && model->value() >= 0.5; }

    /// The touch begins.
    Q_INVOKABLE virtual void begin();
    /// The touch ended on the button.
    Q_INVOKABLE virtual void press();
    /// The touch ended off the button.
    Q_INVOKABLE virtual void cancel();

Q_SIGNALS:
    void isOnChanged();

protected:
    void observe(AUParameterViewModel& parameter) override;
    /// Shows the index (when bound) and writes it, then release.
    void send(int64_t index);
};

} // namespace vemo
