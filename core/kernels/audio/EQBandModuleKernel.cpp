#include "core/kernels/audio/EQBandModuleKernel.h"

#include "core/engine/FastMath.h"
#include "core/engine/ModuleFactories.h"
#include "core/engine/TargetClones.h"

#include <algorithm>
#include <cmath>

namespace vemo {

EQBandModuleKernel::EQBandModuleKernel() : ModuleKernelPolymorphic(std::size_t(P::count), false) {
    parameter(P::on).bindBool(enabled);
    parameter(P::type).bindInt(type, 6);
    parameter(P::frequency)
        .bind(frequency, ParameterScalingCurve::logarithmic, true, 19.5, 19968.0);
    parameter(P::gain).bind(gain, ParameterScalingCurve::linear, true, -30.0, 30.0);
    parameter(P::q).bind(q, ParameterScalingCurve::logarithmic, true, 0.02500000037252903, 40.0);
    reset();
}

void EQBandModuleKernel::reset() {
    filter.clear();
    setAmplitude();
    updateFrequency();
    updateCoefficients();
}

void EQBandModuleKernel::setAmplitude() {
    amplitude = exp10(gain / 40.0);
    amplitudeRoot = std::sqrt(amplitude);
}

void EQBandModuleKernel::updateFrequency() {
    // Below 0.49 of the sample rate: past Nyquist the angle folds back and sin(w0) turns
    // negative, which would put the poles outside the unit circle.
    // The polynomial sine and cosine of the render path: the frequency moves every sample
    // under modulation.
    const double w0OverTwoPi = std::min(frequency * inverseSampleRate, 0.49);
    sincospiFast(2.0 * w0OverTwoPi, sinW0, cosW0);
}

bool EQBandModuleKernel::atRest() const {
    if (!enabled) return true;
    const double memory[8] = {filter.x1[0], filter.x1[1], filter.x2[0], filter.x2[1],
                              filter.y1[0], filter.y1[1], filter.y2[0], filter.y2[1]};
    return allZero(memory, 8);
}

void EQBandModuleKernel::updateCoefficients() {
    alpha = sinW0 / (q * 1.4142135623730951);
    const double A = amplitude;
    const double c = cosW0;
    const double r = 2.0 * amplitudeRoot * alpha;
    double n0, n1, n2, d0, d1, d2;
    switch (static_cast<EQBandModuleParameterTypeItem>(type)) {
    case EQBandModuleParameterTypeItem::lowShelf:
        n0 = A * ((A + 1) - (A - 1) * c + r);
        n1 = 2 * A * ((A - 1) - (A + 1) * c);
        n2 = A * ((A + 1) - (A - 1) * c - r);
        d0 = (A + 1) + (A - 1) * c + r;
        d1 = -2 * ((A - 1) + (A + 1) * c);
        d2 = (A + 1) + (A - 1) * c - r;
        break;
    case EQBandModuleParameterTypeItem::lowCut:
        n0 = (1 + c) / 2;
        n1 = -(1 + c);
        n2 = (1 + c) / 2;
        d0 = 1 + alpha;
        d1 = -2 * c;
        d2 = 1 - alpha;
        break;
    case EQBandModuleParameterTypeItem::highShelf:
        n0 = A * ((A + 1) + (A - 1) * c + r);
        n1 = -2 * A * ((A - 1) + (A + 1) * c);
        n2 = A * ((A + 1) + (A - 1) * c - r);
        d0 = (A + 1) - (A - 1) * c + r;
        d1 = 2 * ((A - 1) - (A + 1) * c);
        d2 = (A + 1) - (A - 1) * c - r;
        break;
    case EQBandModuleParameterTypeItem::highCut:
        n0 = (1 - c) / 2;
        n1 = 1 - c;
        n2 = (1 - c) / 2;
        d0 = 1 + alpha;
        d1 = -2 * c;
        d2 = 1 - alpha;
        break;
    case EQBandModuleParameterTypeItem::notch:
        n0 = 1;
        n1 = -2 * c;
        n2 = 1;
        d0 = 1 + alpha;
        d1 = -2 * c;
        d2 = 1 - alpha;
        break;
    case EQBandModuleParameterTypeItem::bandPass:
        n0 = alpha;
        n1 = 0;
        n2 = -alpha;
        d0 = 1 + alpha;
        d1 = -2 * c;
        d2 = 1 - alpha;
        break;
    default: // Bell: the cookbook peaking filter with every coefficient times A
        n0 = A + alpha * A * A;
        n1 = -2 * A * c;
        n2 = A - alpha * A * A;
        d0 = A + alpha;
        d1 = -2 * A * c;
        d2 = A - alpha;
        break;
    }
    // Four of the five quotients in one vector division (each lane divides as a scalar would):
    // a modulated frequency recomputes them every sample.
    const double4 quotients = double4{n0, n1, n2, d1} / d0;
    filter.b0 = quotients[0];
    filter.b1 = quotients[1];
    filter.b2 = quotients[2];
    filter.a1 = quotients[3];
    filter.a2 = d2 / d0;
}

/// Cloned for AVX, whose three-operand forms shorten the two-channel code; without fused
/// multiply-add every clone rounds alike.
VEMO_AVX_CLONES void EQBandModuleKernel::step(uint64_t changed, double& left, double& right) {
    if (changed & bit(P::frequency)) updateFrequency();
    if (changed & bit(P::gain)) setAmplitude();
    if (changed & (bit(P::type) | bit(P::frequency) | bit(P::gain) | bit(P::q)))
        updateCoefficients();

    if (!enabled) return;

    const double2 y = filter.process(double2{left, right});
    left = y[0];
    right = y[1];
}

std::unique_ptr<ModuleAdapter> makeEQBandModuleAdapter() {
    return makeModuleAdapterFor<EQBandModuleKernel>();
}

} // namespace vemo
