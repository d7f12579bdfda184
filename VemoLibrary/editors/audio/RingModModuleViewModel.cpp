/*
 * Constructs the Ring Mod editor's model, binding the on switch, Frequency and Character to the
 * model's controls.
 */
#include "VemoLibrary/editors/audio/RingModModuleViewModel.h"

#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/audio/RingModModuleParameters.h"

namespace vemo {

RingModModuleViewModel::RingModModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    using P = RingModModuleParameter;
    bindParameterObservers<P>(
        *module(),
        {{P::on, on()}, {P::frequency, frequencyControl}, {P::character, characterControl}});
}

} // namespace vemo
