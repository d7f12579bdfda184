/*
 * Connects the Phase Inverter module's parameters to its editor's controls.
 */
#include "VemoLibrary/editors/audio/PhaseInverterModuleViewModel.h"

#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/audio/StereoLevelModuleParameters.h"

namespace vemo {

PhaseInverterModuleViewModel::PhaseInverterModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    using P = PhaseInverterModuleParameter;
    // The On switch and the left and right channel controls, keyed by parameter id.
    bindParameterObservers<P>(*module(),
                              {{P::on, on()}, {P::left, leftControl}, {P::right, rightControl}});
}

} // namespace vemo
