/*
 * Connects the Noise Oscillator module's parameters to its editor's controls.
 */
#include "VemoLibrary/editors/audio/NoiseOscillatorModuleViewModel.h"

#include "VemoLibrary/model/VemoModule.h"

namespace vemo {

NoiseOscillatorModuleViewModel::NoiseOscillatorModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    using P = NoiseOscillatorModuleParameter;
    // The On switch, noise type and level, keyed by parameter id.
    bindParameterObservers<P>(*module(),
                              {{P::on, on()}, {P::type, typeControl}, {P::level, levelControl}});
}

} // namespace vemo
