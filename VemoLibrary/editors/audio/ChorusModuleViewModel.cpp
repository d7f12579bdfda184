/*
 * Creates the Chorus editor's four parameter view models, parented to this object so Qt deletes
 * them with it. It then binds them, along with the base's on switch, to the module's parameters by
 * parameter id.
 */
#include "VemoLibrary/editors/audio/ChorusModuleViewModel.h"

#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/audio/ChorusModuleParameters.h"

namespace vemo {

ChorusModuleViewModel::ChorusModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent), rate1Model(new AUParameterViewModel(this)),
      rate2Model(new AUParameterViewModel(this)), intensityModel(new AUParameterViewModel(this)),
      mixModel(new AUParameterViewModel(this)) {
    using P = ChorusModuleParameter;
    bindParameterObservers<P>(*module(), {{P::on, on()},
                                          {P::rate1, rate1Model},
                                          {P::rate2, rate2Model},
                                          {P::intensity, intensityModel},
                                          {P::mix, mixModel}});
}

} // namespace vemo
