/*
 * Toggles a two-state parameter. begin() opens the gesture, press() writes the opposite index, and
 * cancel() writes the current index again; both of the last two end the gesture through send().
 * isOnChanged fires when the bound parameter changes and when the observed view model's value
 * changes.
 */
#include "VemoLibrary/controls/ParameterToggleAction.h"

namespace vemo {

ParameterToggleAction::ParameterToggleAction(QObject* parent) : AUParameterAction(parent) {
    connect(this, &AUParameterAction::parameterChanged, this, &ParameterToggleAction::isOnChanged);
}

void ParameterToggleAction::observe(AUParameterViewModel& parameter) {
    connect(&parameter, &ParameterViewModel::valueChanged, this,
            &ParameterToggleAction::isOnChanged);
}

void ParameterToggleAction::begin() {
    if (model) model->beginGesture();
}

void ParameterToggleAction::press() {
    // A value of 0.7 reads as on, so a press sends index 0.
    send(isOn() ? 0 : 1);
}

void ParameterToggleAction::cancel() {
    send(isOn() ? 1 : 0);
}

void ParameterToggleAction::send(int64_t index) {
    if (!model) return;
    // Without a bound parameter the displayed list is not updated, but the index is still sent and
    // the gesture still ended.
    if (const auto bound = model->parameter()) model->updateList(*bound, index);
    model->sendSelectedIndex();
    model->endGesture();
}

} // namespace vemo
