/*
 * Builds the Pitch Follower editor's model by binding the module's on and center parameters to the
 * base class's on() model and to centerModel.
 */
#include "VemoLibrary/editors/modulation/PitchFollowerModuleViewModel.h"

#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/modulation/SimpleModulatorModuleParameters.h"

namespace vemo {

PitchFollowerModuleViewModel::PitchFollowerModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    using P = PitchFollowerModuleParameter;
    bindParameterObservers<P>(*module(), {{P::on, on()}, {P::center, centerModel}});
}

} // namespace vemo
