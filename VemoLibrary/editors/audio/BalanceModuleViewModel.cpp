/*
 * Builds the Balance editor's model by binding the module's on switch and its pan parameter to
 * view models this object owns.
 */
#include "VemoLibrary/editors/audio/BalanceModuleViewModel.h"

#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/audio/StereoLevelModuleParameters.h"

namespace vemo {

BalanceModuleViewModel::BalanceModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent), panModel(new AUParameterViewModel(this)) {
    using P = BalanceModuleParameter;
    bindParameterObservers<P>(*module(), {{P::on, on()}, {P::pan, panModel}});
}

} // namespace vemo
