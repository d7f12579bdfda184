/*
 * Builds the VPS Oscillator editor model. Its four parameter controls and its graph model have the
 * model as their Qt parent, and the on switch and the four controls are bound to the module's
 * parameters.
 */
#include "VemoLibrary/editors/audio/VPSOscillatorModuleViewModel.h"

#include "VemoLibrary/main/ModuleDataPull.h"

namespace vemo {

VPSOscillatorModuleViewModel::VPSOscillatorModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent), phaseModel(new AUParameterViewModel(this)),
      skewModel(new AUParameterViewModel(this)), formantsModel(new AUParameterViewModel(this)),
      levelModel(new AUParameterViewModel(this)) {
    // The graph reads the module's VPSOscillatorModuleData through this puller rather than through
    // parameters.
    graph = new VPSOscillatorGraphModel(moduleDataPuller<VPSOscillatorModuleData>(module()), this);
    using P = VPSOscillatorModuleParameter;
    bindParameterObservers<P>(*module(), {{P::on, on()},
                                          {P::phase, phaseModel},
                                          {P::skew, skewModel},
                                          {P::formants, formantsModel},
                                          {P::level, levelModel}});
}

} // namespace vemo
