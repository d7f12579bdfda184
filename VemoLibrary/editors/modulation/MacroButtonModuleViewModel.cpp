/*
 * Binds the Macro Button editor's controls to its module at construction: the on switch, the macro
 * value the push button flips, and the smoothing of its change.
 */
#include "VemoLibrary/editors/modulation/MacroButtonModuleViewModel.h"

#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/modulation/SimpleModulatorModuleParameters.h"

namespace vemo {

MacroButtonModuleViewModel::MacroButtonModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    using P = MacroButtonModuleParameter;
    bindParameterObservers<P>(*module(),
                              {{P::on, on()}, {P::macro, macroModel}, {P::smooth, smoothModel}});
}

} // namespace vemo
