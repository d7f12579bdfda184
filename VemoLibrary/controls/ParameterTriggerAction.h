#pragma once

#include "VemoLibrary/controls/AUParameterAction.h"

namespace vemo {

/// The trigger's action when a press ends inside its button: the parameter gets 1.0 as one
/// value event without originator, so the view model hears it back like any other change. No
/// touch or release, and nothing without a parameter.
class ParameterTriggerAction : public AUParameterAction {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ParameterTriggerAction(QObject* parent = nullptr) : AUParameterAction(parent) {}

    Q_INVOKABLE void trigger();
};

} // namespace vemo
