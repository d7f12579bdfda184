#include "VemoLibrary/editors/audio/VPSOscillatorModuleViewModel.h"

#include "VemoLibrary/editors/audio/ModuleDataPull.h"

namespace vemo {

VPSOscillatorModuleViewModel::VPSOscillatorModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent), phaseModel(new AUParameterViewModel(this)),
      skewModel(new AUParameterViewModel(this)), formantsModel(new AUParameterViewModel(this)),
      levelModel(new AUParameterViewModel(this)) {
    const std::weak_ptr<VemoModule> weakModule = module();
    graph = new VPSOscillatorGraphModel(
        [weakModule]() -> VPSOscillatorGraphModel::Record {
            const auto strong = weakModule.lock();
            return strong ? pullModuleData<VPSOscillatorModuleData>(*strong) : std::nullopt;
        },
        this);
    using P = VPSOscillatorModuleParameter;
    bindParameterObservers<P>(*module(), {{P::on, on()},
                                          {P::phase, phaseModel},
                                          {P::skew, skewModel},
                                          {P::formants, formantsModel},
                                          {P::level, levelModel}});
}

} // namespace vemo
