#include "core/kernels/audio/ChorusModuleKernel.h"

#include "core/engine/ModuleFactories.h"

#include <cmath>

namespace vemo {

namespace {
constexpr double minRate = 0.019500000402331352; // single-precision bounds, 10 octaves apart
constexpr double maxRate = 19.968000411987305;
} // namespace

ChorusModuleKernel::ChorusModuleKernel() : ModuleKernelPolymorphic(std::size_t(P::count), false) {
    parameter(P::on).bindBool(enabled);
    parameter(P::rate1).bind(rate1, ParameterScalingCurve::logarithmic, true, minRate, maxRate);
    parameter(P::rate2).bind(rate2, ParameterScalingCurve::logarithmic, true, minRate, maxRate);
    // Not ramped by the parameter: the kernel glides the squared intensity itself.
    parameter(P::intensity).bind(intensity, ParameterScalingCurve::linear, false, 0.0, 1.0);
    parameter(P::mix).bind(mix, ParameterScalingCurve::linear, true, 0.0, 1.0);
    depthTarget = intensity * intensity;
    reset();
}

void ChorusModuleKernel::allocateResources(double rate) {
    if (!(rate > 0.0) || !std::isfinite(rate)) return;
    const auto n = static_cast<int32_t>(std::round(rate * maxDelayMs * 0.001));
    for (DelayLine* line : {&midLine, &leftLine, &rightLine})
        if (line->size != n + 1) line->resize(n);
}

void ChorusModuleKernel::reset() {
    updateIncrements();
    lfo1Phase = double2{0.0, 0.25};
    lfo2Phase = double2{0.75, 0.75};
    minDelaySamples = std::round(sampleRate * minDelayMs * 0.001);
    delayRangeSamples = std::round(sampleRate * maxDelayMs * 0.001) - minDelaySamples;
    for (DelayLine* line : {&midLine, &leftLine, &rightLine}) line->clear();
    depthSmoothed = depthTarget;
    smoothingCoefficient = std::exp(-1.0 / (0.02 * sampleRate));
}

void ChorusModuleKernel::updateIncrements() {
    lfo1Increment = double2{rate1, rate2} / sampleRate;
    lfo2Increment = double2{rate2, rate2} / sampleRate;
}

std::unique_ptr<ModuleAdapter> makeChorusModuleAdapter() {
    return makeModuleAdapterFor<ChorusModuleKernel>();
}

} // namespace vemo
