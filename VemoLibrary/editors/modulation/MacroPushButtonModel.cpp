/*
 * Drives the Macro Button's push button through one bound parameter. push opens a gesture and
 * flips the value, revert flips it back, and release closes the gesture. isOn reads the value
 * against 0.5.
 */
#include "VemoLibrary/editors/modulation/MacroPushButtonModel.h"

namespace vemo {

void MacroPushButtonModel::setParameter(AUParameterViewModel* parameter) {
    if (control == parameter) return;
    // Drops the old parameter's link, so that its value changes no longer emit isOnChanged.
    disconnect(valueConnection);
    control = parameter;
    if (control)
        valueConnection = connect(control, &ParameterViewModel::valueChanged, this,
                                  &MacroPushButtonModel::isOnChanged);
    Q_EMIT parameterChanged();
    Q_EMIT isOnChanged();
}

bool MacroPushButtonModel::isOn() const {
    return control && control->value() >= 0.5;
}

void MacroPushButtonModel::push() {
    if (!control) return;
    control->beginGesture();
    flip();
}

void MacroPushButtonModel::revert() {
    if (control) flip();
}

void MacroPushButtonModel::release() {
    if (control) control->endGesture();
}

void MacroPushButtonModel::flip() {
    const auto parameter = control->parameter();
    if (!parameter) return;
    // A value below 0.5 selects list item 1, and any other value selects item 0; for example, 0.3
    // becomes 1.
    control->updateList(*parameter, control->value() < 0.5 ? 1 : 0);
    control->sendSelectedIndex();
}

} // namespace vemo
