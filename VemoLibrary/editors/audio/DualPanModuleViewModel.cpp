/*
 * Binds the Dual Pan module's power and its left and right pan parameters.
 */
#include "VemoLibrary/editors/audio/DualPanModuleViewModel.h"

#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/audio/StereoLevelModuleParameters.h"

namespace vemo {

DualPanModuleViewModel::DualPanModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    using P = DualPanModuleParameter;
    // The controls already exist here, because default member initializers run before the
    // constructor body.
    bindParameterObservers<P>(*module(),
                              {{P::on, on()}, {P::left, leftControl}, {P::right, rightControl}});
}

} // namespace vemo
