/*
 * Builds the Mono editor's Mode control, owned by this model, and binds it and the inherited power
 * control to the module's parameters.
 */
#include "VemoLibrary/editors/midi/MonoModuleViewModel.h"

#include "VemoLibrary/editors/midi/ParameterControls.h"
#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/midi/MonoModuleParameters.h"

namespace vemo {

MonoModuleViewModel::MonoModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    makeParameterControls(this, controls.mode);
    using P = MonoModuleParameter;
    bindParameterObservers<P>(*module(), {{P::on, on()}, {P::mode, controls.mode}});
}

} // namespace vemo
