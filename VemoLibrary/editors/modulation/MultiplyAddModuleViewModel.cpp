/*
 * Binds the Multiply-Add editor's on switch and its three operand controls to the module's
 * parameters a, b and c at construction.
 */
#include "VemoLibrary/editors/modulation/MultiplyAddModuleViewModel.h"

#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/modulation/SimpleModulatorModuleParameters.h"

namespace vemo {

MultiplyAddModuleViewModel::MultiplyAddModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    using P = MultiplyAddModuleParameter;
    bindParameterObservers<P>(
        *module(),
        {{P::on, on()}, {P::a, operandAModel}, {P::b, operandBModel}, {P::c, operandCModel}});
}

} // namespace vemo
