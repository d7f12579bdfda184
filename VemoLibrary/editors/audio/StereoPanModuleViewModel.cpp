/*
 * Turns the panner's pulled left and right positions into the start and sweep angles of the
 * graph's wedge, and binds pan and spread.
 */
#include "VemoLibrary/editors/audio/StereoPanModuleViewModel.h"

#include "VemoLibrary/main/ModuleDataPull.h"

#include <algorithm>
#include <cmath>

namespace vemo {

StereoPanModuleViewModel::StereoPanModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent), panModel(new AUParameterViewModel(this)),
      spreadModel(new AUParameterViewModel(this)) {
    using P = StereoPanModuleParameter;
    bindParameterObservers<P>(*module(),
                              {{P::on, on()}, {P::pan, panModel}, {P::spread, spreadModel}});
}

void StereoPanModuleViewModel::pullPositions() {
    if (const auto data = pullModuleData<StereoPanModuleData>(*module())) setPositions(*data);
}

void StereoPanModuleViewModel::setPositions(const StereoPanModuleData& data) {
    // A NaN would pass through std::clamp unchanged, so non-finite input is dropped here and the
    // old wedge kept.
    if (!std::isfinite(data.leftPosition) || !std::isfinite(data.rightPosition)) return;
    const double left = std::clamp(data.leftPosition, -1.0, 1.0);
    // Clamping right to at least left keeps the sweep non-negative: left 1.5 and right 0.2 become
    // 1 and 1, giving start 0° and sweep 0°.
    const double right = std::clamp(data.rightPosition, left, 1.0);
    const double start = angle(left);
    const double sweep = angle(right) - start;
    // Equal angles emit nothing, so a still panner does not signal every frame.
    if (start == startAngle && sweep == sweepAngle) return;
    startAngle = start;
    sweepAngle = sweep;
    Q_EMIT wedgeChanged();
}

double StereoPanModuleViewModel::angle(double position) {
    // For example, −0.5 maps to −135° and 0.5 to −45°, a 90° sweep.
    return (position - 1.0) * 90.0;
}

} // namespace vemo
