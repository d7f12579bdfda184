/*
 * Toggles a piano key. A press moves the gesture to the opposite extreme and a cancel changes
 * nothing; both then end the gesture. For list-format values the selected index is sent before the
 * gesture ends.
 */
#include "VemoLibrary/controls/PianoKeyToggleAction.h"

namespace vemo {

void PianoKeyToggleAction::begin() {
    if (model && model->parameter()) model->beginGesture();
}

void PianoKeyToggleAction::press() {
    if (!model) return;
    model->updateFromGesture(ParameterGestureEvent::changed(isOn() ? 0.0 : 1.0));
    finish();
}

void PianoKeyToggleAction::cancel() {
    if (model) finish();
}

void PianoKeyToggleAction::finish() {
    // Callers have already checked the model; without a parameter no gesture was begun, so there
    // is nothing to end.
    if (!model->parameter()) return;
    if (model->valueFormat() == ParameterValueFormat::list) model->sendSelectedIndex();
    model->endGesture();
}

} // namespace vemo
