/*
 * Wires the Noise Gate module's parameters to its editor's controls and builds the editor's
 * gain-reduction meter.
 */
#include "VemoLibrary/editors/audio/NoiseGateModuleViewModel.h"

#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/audio/NoiseGateModuleParameters.h"

namespace vemo {

// The meter shares the module handle from the state and is owned by this view model as its Qt
// parent.
NoiseGateModuleViewModel::NoiseGateModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent), meter(new NoiseGateGainReduction(state.module, this)) {
    using P = NoiseGateModuleParameter;
    // The On switch plus the six gate controls, each paired with its parameter id.
    bindParameterObservers<P>(*module(), {{P::on, on()},
                                          {P::threshold, thresholdControl},
                                          {P::hysteresis, hysteresisControl},
                                          {P::reduction, reductionControl},
                                          {P::attack, attackControl},
                                          {P::hold, holdControl},
                                          {P::release, releaseControl}});
}

} // namespace vemo
