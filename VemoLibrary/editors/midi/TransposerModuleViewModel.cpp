/*
 * Creates the Transposer's Semitones control and binds it, together with the base's on control, to
 * the module's matching Transposer parameters.
 */
#include "VemoLibrary/editors/midi/TransposerModuleViewModel.h"

#include "VemoLibrary/editors/midi/ParameterControls.h"
#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/midi/TransposerModuleParameters.h"

namespace vemo {

TransposerModuleViewModel::TransposerModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    makeParameterControls(this, controls.semitones);
    using P = TransposerModuleParameter;
    bindParameterObservers<P>(*module(), {{P::on, on()}, {P::semitones, controls.semitones}});
}

} // namespace vemo
