/*
 * Binds the FM Operator module's power, mix, intensity, feedback and level to the editor's
 * controls.
 */
#include "VemoLibrary/editors/audio/FMOperatorModuleViewModel.h"

#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/audio/FMOperatorModuleParameters.h"

namespace vemo {

FMOperatorModuleViewModel::FMOperatorModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    using P = FMOperatorModuleParameter;
    // The kernel's mix parameter feeds the control that QML sees as fm; renaming either side must
    // keep this pair.
    bindParameterObservers<P>(*module(), {{P::on, on()},
                                          {P::mix, fmControl},
                                          {P::intensity, intensityControl},
                                          {P::feedback, feedbackControl},
                                          {P::level, levelControl}});
}

} // namespace vemo
