/*
 * Builds the DC Blocker picture's data: the frequency control, a polled DC level that is kept
 * across missing records, and two fixed curves. The curves' pullers return an empty NoData, so
 * they never read the module.
 */
#include "VemoLibrary/editors/audio/DCBlockerModuleViewModel.h"

#include "VemoLibrary/main/ModuleDataPull.h"
#include "core/kernels/audio/DCBlockerModuleParameters.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vemo {

namespace {

/// A curve that depends on nothing the module publishes.
struct NoData {};

} // namespace

DCBlockerModuleViewModel::DCBlockerModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent), frequencyModel(new AUParameterViewModel(this)),
      sine(new FunctionGraphViewModel<NoData>(
          [] { return NoData{}; },
          [](const NoData&, double x, double) { return std::sin(2.0 * std::numbers::pi * x); },
          this)),
      zero(new FunctionGraphViewModel<NoData>(
          [] { return NoData{}; }, [](const NoData&, double, double) { return 0.0; }, this)) {
    using P = DCBlockerModuleParameter;
    bindParameterObservers<P>(*module(), {{P::on, on()}, {P::frequency, frequencyModel}});
}

double DCBlockerModuleViewModel::shownLevel(double level) {
    // NaN shows as −1, 2.0 shows as 1, and −0.3 stays −0.3.
    return std::isnan(level) ? -1.0 : std::clamp(level, -1.0, 1.0);
}

double DCBlockerModuleViewModel::pullIndicatorOffset(double unitLength, double lineThickness) {
    // Only a fresh record replaces lastLevel, so the line holds still when nothing arrives. With
    // unit length 10, line thickness 1 and level 0.5, the offset is (35 − 1) × 0.5 = 17.
    if (const auto level = pullModuleData<double>(*module())) lastLevel = *level;
    return indicatorOffset(lastLevel, unitLength, lineThickness);
}

} // namespace vemo
