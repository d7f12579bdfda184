/*
 * Writes 1.0 to the bound parameter as a single value event, and does nothing without a model or
 * parameter.
 */
#include "VemoLibrary/controls/ParameterTriggerAction.h"

namespace vemo {

void ParameterTriggerAction::trigger() {
    if (!model) return;
    if (const auto bound = model->parameter())
        bound->setValue(1.0f, noParameterObserverToken, model->hostTime(),
                        AUParameterAutomationEventType::value);
}

} // namespace vemo
