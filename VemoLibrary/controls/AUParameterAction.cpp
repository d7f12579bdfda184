/*
 * Swaps the action's view model, cutting every connection from the old one to this action before
 * the subclass observes the new one.
 */
#include "VemoLibrary/controls/AUParameterAction.h"

namespace vemo {

void AUParameterAction::setParameter(AUParameterViewModel* parameter) {
    if (model == parameter) return;
    if (model) disconnect(model, nullptr, this, nullptr);
    model = parameter;
    if (model) observe(*model);
    Q_EMIT parameterChanged();
}

void AUParameterAction::observe(AUParameterViewModel&) {}

} // namespace vemo
