#include "VemoLibrary/editors/modulation/MIDISourceModuleViewModel.h"

#include "VemoLibrary/controls/FunctionGraphIndicatorViewModel.h"
#include "VemoLibrary/editors/audio/ModuleDataPull.h"
#include "core/engine/ShapingFunctions.h"

#include <limits>

namespace vemo {

namespace {

constexpr double notDrawn = std::numeric_limits<double>::quiet_NaN();

} // namespace

MIDISourceModuleViewModel::MIDISourceModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    // A module without a kernel record draws neither the curve nor the dot.
    const std::weak_ptr<VemoModule> weakModule = module();
    graph = new Graph(
        [weakModule] {
            const auto strong = weakModule.lock();
            return strong ? pullModuleData<MIDISourceModuleGraphData>(*strong) : std::nullopt;
        },
        [](const std::optional<MIDISourceModuleGraphData>& data, double x, double) {
            return data ? curve(*data, x) : notDrawn;
        },
        this);
    indicator = new FunctionGraphIndicatorViewModel<MIDISourceModuleGraphIndicatorData>(
        [weakModule] {
            const auto strong = weakModule.lock();
            const auto data = strong
                                  ? pullModuleData<MIDISourceModuleGraphIndicatorData>(*strong, 1)
                                  : std::nullopt;
            return data.value_or(MIDISourceModuleGraphIndicatorData{notDrawn, notDrawn});
        },
        this);
    using P = MIDISourceModuleParameter;
    bindParameterObservers<P>(*module(), {{P::on, on()},
                                          {P::input, inputModel},
                                          {P::gain, gainModel},
                                          {P::bias, biasModel},
                                          {P::smooth, smoothModel}});
    // After binding, which names an unnamed control after its parameter.
    inputModel->setDisplayName(QStringLiteral("Input Source"));
}

double MIDISourceModuleViewModel::curve(const MIDISourceModuleGraphData& data, double x) {
    return CSchlickCurveFunction(x, data.s, data.t);
}

} // namespace vemo
