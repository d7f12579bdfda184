/*
 * Binds the Flanger module's power, delay, rate, feedback and mix to the editor's controls.
 */
#include "VemoLibrary/editors/audio/FlangerModuleViewModel.h"

#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/audio/FlangerModuleParameters.h"

namespace vemo {

FlangerModuleViewModel::FlangerModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    using P = FlangerModuleParameter;
    // Pairs each kernel parameter with its control; member initializers made the controls before
    // this body runs.
    bindParameterObservers<P>(*module(), {{P::on, on()},
                                          {P::delay, delayControl},
                                          {P::rate, rateControl},
                                          {P::feedback, feedbackControl},
                                          {P::mix, mixControl}});
}

} // namespace vemo
