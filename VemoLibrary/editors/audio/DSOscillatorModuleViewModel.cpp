#include "VemoLibrary/editors/audio/DSOscillatorModuleViewModel.h"

#include "VemoLibrary/editors/audio/ModuleDataPull.h"
#include "core/engine/ShapingFunctions.h"

#include <cmath>
#include <limits>

namespace vemo {

DSOscillatorModuleViewModel::DSOscillatorModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent), phaseModel(new AUParameterViewModel(this)),
      shapeModel(new AUParameterViewModel(this)), harmonicsModel(new AUParameterViewModel(this)),
      levelModel(new AUParameterViewModel(this)) {
    const std::weak_ptr<VemoModule> weakModule = module();
    graph = new Graph(
        [weakModule] {
            const auto strong = weakModule.lock();
            return strong ? pullModuleData<DSOscillatorModuleData>(*strong) : std::nullopt;
        },
        [](const std::optional<DSOscillatorModuleData>& data, double x, double) {
            return data ? waveform(*data, x) : std::numeric_limits<double>::quiet_NaN();
        },
        this);
    using P = DSOscillatorModuleParameter;
    bindParameterObservers<P>(*module(), {{P::on, on()},
                                          {P::phase, phaseModel},
                                          {P::shape, shapeModel},
                                          {P::harmonics, harmonicsModel},
                                          {P::level, levelModel}});
}

double DSOscillatorModuleViewModel::waveform(const DSOscillatorModuleData& data, double x) {
    // The largest double below 1: the shaping function takes a phase in [0, 1).
    constexpr double belowOne = 0.9999999999999999;
    const double a = data.phase + x;
    double p = a - std::floor(a);
    p = std::isnan(p) ? belowOne : std::min(p, belowOne);
    return CDistortionSynthesis(369.99, p, data.shape, data.harmonicsInternal, data.level * 0.89);
}

} // namespace vemo
