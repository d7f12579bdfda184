/*
 * Sets up the follower's model: it first creates a unipolar oscilloscope on the module, then binds
 * each module parameter to its view model. On is bound to the base class's own model.
 */
#include "VemoLibrary/editors/modulation/EnvelopeFollowerModuleViewModel.h"

#include "VemoLibrary/model/VemoModule.h"

namespace vemo {

EnvelopeFollowerModuleViewModel::EnvelopeFollowerModuleViewModel(const State& state,
                                                                 QObject* parent)
    : ModuleViewModel(state, parent),
      scope(new ModulatorOscilloscopeViewModel(module(), /*isBipolar*/ false, this)) {
    using P = EnvelopeFollowerModuleParameter;
    bindParameterObservers<P>(*module(), {{P::on, on()},
                                          {P::mode, modeModel},
                                          {P::attack, attackModel},
                                          {P::hold, holdModel},
                                          {P::release, releaseModel}});
}

} // namespace vemo
