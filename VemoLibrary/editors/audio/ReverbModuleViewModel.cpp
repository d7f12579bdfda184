/*
 * Constructs the Reverb editor's model by binding the module's on switch and its eight parameters
 * to the controls the header creates.
 */
#include "VemoLibrary/editors/audio/ReverbModuleViewModel.h"

#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/audio/ReverbModuleParameters.h"

namespace vemo {

ReverbModuleViewModel::ReverbModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    using P = ReverbModuleParameter;
    // The parameter hsfDecay feeds the control published as hsfDecayRate; every other pair shares
    // its name.
    bindParameterObservers<P>(*module(), {{P::on, on()},
                                          {P::predelay, predelayControl},
                                          {P::roomSize, roomSizeControl},
                                          {P::decay, decayControl},
                                          {P::reflect, reflectControl},
                                          {P::diffuse, diffuseControl},
                                          {P::hsfFrequency, hsfFrequencyControl},
                                          {P::hsfDecay, hsfDecayRateControl},
                                          {P::mix, mixControl}});
}

} // namespace vemo
