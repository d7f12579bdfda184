/*
 * Builds the Compressor editor's model from two parts. Eight parameter view models are bound to
 * the module's parameters. A gain reduction meter pulls the kernel's CompressorModuleData and
 * writes its reset through the GR Reset view model.
 */
#include "VemoLibrary/editors/audio/CompressorModuleViewModel.h"

#include "VemoLibrary/main/ModuleDataPull.h"
#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/audio/CompressorModuleParameters.h"

namespace vemo {

// meter is initialised from resetModel, which works only because resetModel is declared before
// meter in the header; reordering those fields would hand the meter an uninitialised pointer.
CompressorModuleViewModel::CompressorModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent), thresholdModel(new AUParameterViewModel(this)),
      ratioModel(new AUParameterViewModel(this)), kneeModel(new AUParameterViewModel(this)),
      makeUpModel(new AUParameterViewModel(this)), attackModel(new AUParameterViewModel(this)),
      releaseModel(new AUParameterViewModel(this)), mixModel(new AUParameterViewModel(this)),
      resetModel(new AUParameterViewModel(this)),
      meter(new CompressorGainReduction(resetModel,
                                        moduleDataPuller<CompressorModuleData>(module()), this)) {
    using P = CompressorModuleParameter;
    // Binding grReset here is what lets the meter's reset reach the module's parameter.
    bindParameterObservers<P>(*module(), {{P::on, on()},
                                          {P::threshold, thresholdModel},
                                          {P::ratio, ratioModel},
                                          {P::knee, kneeModel},
                                          {P::makeUp, makeUpModel},
                                          {P::attack, attackModel},
                                          {P::release, releaseModel},
                                          {P::mix, mixModel},
                                          {P::grReset, resetModel}});
}

} // namespace vemo
