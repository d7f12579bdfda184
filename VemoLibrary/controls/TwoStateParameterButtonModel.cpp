/*
 * Drives a two-value button from its bound view model. The constructor and observe route changes
 * of the bound parameter and of its selected index to targetChanged, so targetIndex and title are
 * read again whenever either moves. toggle then writes the target index between beginGesture and
 * endGesture.
 */
#include "VemoLibrary/controls/TwoStateParameterButtonModel.h"

namespace vemo {

TwoStateParameterButtonModel::TwoStateParameterButtonModel(QObject* parent)
    : AUParameterAction(parent) {
    connect(this, &AUParameterAction::parameterChanged, this,
            &TwoStateParameterButtonModel::targetChanged);
}

void TwoStateParameterButtonModel::observe(AUParameterViewModel& parameter) {
    connect(&parameter, &ParameterViewModel::selectedIndexChanged, this,
            &TwoStateParameterButtonModel::targetChanged);
    connect(&parameter, &AUParameterViewModel::parameterChanged, this,
            &TwoStateParameterButtonModel::targetChanged);
}

QString TwoStateParameterButtonModel::title() const {
    const auto bound = model ? model->parameter() : nullptr;
    return bound ? bound->valueString(targetIndex()).value_or(QString()) : QString();
}

void TwoStateParameterButtonModel::toggle() {
    if (!model) return;
    // Read before the gesture begins, so the index written is the one the title showed at the
    // press: selected index 0 writes 1, and selected index 2 writes 0.
    const int target = targetIndex();
    model->beginGesture();
    if (const auto bound = model->parameter()) model->updateList(*bound, target);
    model->sendSelectedIndex();
    model->endGesture();
}

} // namespace vemo
