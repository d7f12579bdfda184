/*
 * Reads the Noise Gate kernel's current gain and scales it for the gain-reduction meter.
 */
#include "VemoLibrary/editors/audio/NoiseGateGainReduction.h"

#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/audio/NoiseGateModuleParameters.h"

#include <cmath>

namespace vemo {

NoiseGateGainReduction::NoiseGateGainReduction(std::shared_ptr<VemoModule> module, QObject* parent)
    : GainReductionMeterViewModel(parent), module(std::move(module)) {}

double NoiseGateGainReduction::normalizedGainReduction() {
    const auto* record =
        static_cast<const NoiseGateModuleData*>(module->adapter()->pullMetadataWithID(0));
    // No record or a non-finite gain reads as no reduction.
    if (record == nullptr || !std::isfinite(record->gain)) return 0.0;
    // A gain of −30 dB gives 0.25, and −120 dB gives 1.
    return record->gain * (-1.0 / 120.0);
}

} // namespace vemo
