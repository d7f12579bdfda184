/*
 * Binds the module's on, volume and gain parameters to this model's on switch and its two controls
 * when the model is built.
 */
#include "VemoLibrary/editors/audio/VolumeModuleViewModel.h"

#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/audio/StereoLevelModuleParameters.h"

namespace vemo {

VolumeModuleViewModel::VolumeModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    using P = VolumeModuleParameter;
    bindParameterObservers<P>(*module(),
                              {{P::on, on()}, {P::volume, volumeControl}, {P::gain, gainControl}});
}

} // namespace vemo
