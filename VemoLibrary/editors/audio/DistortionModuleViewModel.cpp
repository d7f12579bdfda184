/*
 * Binds the Distortion controls and plots the kernel's transfer curve from its latest
 * DistortionModuleData. curve maps the plot position to an input, applies the drive and multiplier
 * for the input's sign, and scales the result into the plot.
 */
#include "VemoLibrary/editors/audio/DistortionModuleViewModel.h"

#include "VemoLibrary/main/ModuleDataPull.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace vemo {

DistortionModuleViewModel::DistortionModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent), typeModel(new AUParameterViewModel(this)),
      driveModel(new AUParameterViewModel(this)), asymmetryModel(new AUParameterViewModel(this)),
      outputModel(new AUParameterViewModel(this)), mixModel(new AUParameterViewModel(this)) {
    graph = new Graph(
        moduleDataPuller<DistortionModuleData>(module()),
        [](const std::optional<DistortionModuleData>& data, double x, double) {
            return data ? curve(*data, x) : std::numeric_limits<double>::quiet_NaN();
        },
        this);
    using P = DistortionModuleParameter;
    bindParameterObservers<P>(*module(), {{P::on, on()},
                                          {P::type, typeModel},
                                          {P::drive, driveModel},
                                          {P::asymmetry, asymmetryModel},
                                          {P::output, outputModel},
                                          {P::mix, mixModel}});
}

double DistortionModuleViewModel::curve(const DistortionModuleData& data, double x) {
    // An x of 0...1 becomes an input of −2...2; x = 0.75 gives a = 1.
    const double a = 4.0 * x - 2.0;
    // An input of exactly 0 takes the negative side's factors.
    const double g = a > 0.0 ? data.positiveDrive : data.negativeDrive;
    const double m = a > 0.0 ? data.positiveMultiplier : data.negativeMultiplier;
    double f = 0.0;
    switch (data.typeIndex) {
    case static_cast<int64_t>(DistortionModuleParameterTypeItem::saturation):
        // With g = 1, m = 1 and a = 1, tanh(1) ≈ 0.762, so the point lies at 0.5 + 0.381 ≈ 0.881.
        f = std::tanh(a * g) * m;
        break;
    case static_cast<int64_t>(DistortionModuleParameterTypeItem::foldback):
        // An input of 0.5 with g = 1 gives sin(π/2) = 1, times m.
        f = std::sin(std::numbers::pi * a * g) * m;
        break;
    default:
        break;
    }
    // An unknown type keeps f at 0, which draws a flat line at 0.5.
    return 0.5 + 0.5 * f;
}

} // namespace vemo
