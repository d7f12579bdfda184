/*
 * Binds the Macro editor's two controls, the on switch and the macro value, to the module's
 * parameters at construction.
 */
#include "VemoLibrary/editors/modulation/MacroModuleViewModel.h"

#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/modulation/SimpleModulatorModuleParameters.h"

namespace vemo {

MacroModuleViewModel::MacroModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    using P = MacroModuleParameter;
    bindParameterObservers<P>(*module(), {{P::on, on()}, {P::macro, macroModel}});
}

} // namespace vemo
