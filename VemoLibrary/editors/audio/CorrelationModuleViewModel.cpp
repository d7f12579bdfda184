/*
 * Binds the Correlation module's power and turns the kernel's published correlation into the scale
 * indicator's offset, with one pull per call.
 */
#include "VemoLibrary/editors/audio/CorrelationModuleViewModel.h"

#include "VemoLibrary/main/ModuleDataPull.h"
#include "core/kernels/audio/CorrelationModuleParameters.h"

#include <cmath>

namespace vemo {

CorrelationModuleViewModel::CorrelationModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    using P = CorrelationModuleParameter;
    bindParameterObservers<P>(*module(), {{P::on, on()}});
}

QVariant CorrelationModuleViewModel::pullIndicatorOffset(double unitLength) const {
    const auto correlation = pullModuleData<double>(*module());
    // No record, or a NaN or infinite value, gives an empty QVariant and so no indicator. A
    // correlation of 0.5 with unit length 4 gives −14.5.
    if (!correlation || !std::isfinite(*correlation)) return {};
    return indicatorOffset(*correlation, unitLength);
}

} // namespace vemo
