/*
 * Binds the base's on control and the Depth view model, a child of this object, to the module's
 * Audio-to-Mod parameters.
 */
#include "VemoLibrary/editors/modulation/AudioToModModuleViewModel.h"

#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/modulation/SimpleModulatorModuleParameters.h"

namespace vemo {

AudioToModModuleViewModel::AudioToModModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    using P = AudioToModModuleParameter;
    bindParameterObservers<P>(*module(), {{P::on, on()}, {P::depth, depthModel}});
}

} // namespace vemo
