/*
 * Connects the Phaser module's parameters to its editor's three controls.
 */
#include "VemoLibrary/editors/audio/PhaserModuleViewModel.h"

#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/audio/PhaserModuleParameters.h"

namespace vemo {

PhaserModuleViewModel::PhaserModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    using P = PhaserModuleParameter;
    // The On switch plus Rate, Feedback and Mix, each paired with its parameter id.
    bindParameterObservers<P>(*module(), {{P::on, on()},
                                          {P::rate, rateControl},
                                          {P::feedback, feedbackControl},
                                          {P::mix, mixControl}});
}

} // namespace vemo
