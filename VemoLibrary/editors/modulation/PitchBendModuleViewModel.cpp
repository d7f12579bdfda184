#include "VemoLibrary/editors/modulation/PitchBendModuleViewModel.h"

#include "VemoLibrary/main/ModuleDataPull.h"
#include "VemoLibrary/model/NumberFormatter.h"
#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/modulation/PitchBendModuleParameters.h"

#include <algorithm>
#include <cmath>

namespace vemo {

PitchBendModuleViewModel::PitchBendModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    using P = PitchBendModuleParameter;
    bindParameterObservers<P>(
        *module(),
        {{P::on, on()}, {P::downRange, negativeRangeModel}, {P::upRange, positiveRangeModel}});
}

QString PitchBendModuleViewModel::readout() const {
    return signedDecimalString(semitones);
}

// A bar never outgrows its track, whatever the record holds.
double PitchBendModuleViewModel::upperBar() const {
    return normalized > 0.0 ? std::min(normalized, 1.0) : 0.0;
}

double PitchBendModuleViewModel::lowerBar() const {
    return normalized < 0.0 ? std::min(-normalized, 1.0) : 0.0;
}

void PitchBendModuleViewModel::pullBend() {
    if (const auto data = pullModuleData<PitchBendModuleData>(*module()))
        show(data->displayValue, data->normalizedValue);
}

void PitchBendModuleViewModel::show(double displayValue, double normalizedValue) {
    // Not a number: no bar (comparisons with NaN are all false, so it would draw none anyway).
    if (std::isnan(normalizedValue)) normalizedValue = 0.0;
    if (displayValue == semitones && normalizedValue == normalized) return;
    semitones = displayValue;
    normalized = normalizedValue;
    Q_EMIT bendChanged();
}

} // namespace vemo
