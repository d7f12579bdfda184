/*
 * Builds the Panic trigger control and binds it to the module's panic parameter only; no power
 * binding is made here.
 */
#include "VemoLibrary/editors/midi/PanicModuleViewModel.h"

#include "VemoLibrary/editors/midi/ParameterControls.h"
#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/midi/PanicModuleParameters.h"

namespace vemo {

PanicModuleViewModel::PanicModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    makeParameterControls(this, controls.panic);
    using P = PanicModuleParameter;
    bindParameterObservers<P>(*module(), {{P::panic, controls.panic}});
}

} // namespace vemo
