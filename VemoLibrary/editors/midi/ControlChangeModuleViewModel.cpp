/*
 * Builds the Control Change editor model: it sets up the channel, controller number and value
 * controls, then binds them and the on switch to the module's parameters.
 */
#include "VemoLibrary/editors/midi/ControlChangeModuleViewModel.h"

#include "VemoLibrary/editors/midi/ParameterControls.h"
#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/midi/ControlChangeModuleParameters.h"

namespace vemo {

ControlChangeModuleViewModel::ControlChangeModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    // Fills the null control pointers before the binding below reads them.
    makeParameterControls(this, controls.channel, controls.ccNumber, controls.value);
    using P = ControlChangeModuleParameter;
    bindParameterObservers<P>(*module(), {{P::on, on()},
                                          {P::channel, controls.channel},
                                          {P::ccNumber, controls.ccNumber},
                                          {P::value, controls.value}});
}

} // namespace vemo
