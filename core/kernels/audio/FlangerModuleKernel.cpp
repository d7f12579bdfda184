/*
 * Sets up the stereo flanger. The constructor binds its five parameters and resets,
 * allocateResources sizes both delay lines for the longest Delay, and reset restarts the LFO and
 * empties the lines.
 */
#include "core/kernels/audio/FlangerModuleKernel.h"

#include "core/engine/ModuleFactories.h"

#include <cmath>

namespace vemo {

FlangerModuleKernel::FlangerModuleKernel() : ModuleKernelPolymorphic(std::size_t(P::count), false) {
    constexpr double maxFeedback = 0.9900000095367432; // 0.99 in single precision
    parameter(P::on).bindBool(enabled);
    parameter(P::delay).bind(delay, ParameterScalingCurve::logarithmic, true, 9.999999747378752e-05,
                             maxDelaySeconds);
    parameter(P::rate).bind(rate, ParameterScalingCurve::logarithmic, true, 0.009999999776482582,
                            10.239999771118164);
    parameter(P::feedback)
        .bind(feedback, ParameterScalingCurve::linear, true, -maxFeedback, maxFeedback);
    parameter(P::mix).bind(mix, ParameterScalingCurve::linear, true, 0.0, 1.0);
    reset();
}

void FlangerModuleKernel::allocateResources(double sampleRateHz) {
    // A zero, negative, NaN or infinite rate leaves the lines as they are.
    if (!(sampleRateHz > 0.0) || !std::isfinite(sampleRateHz)) return;
    // At 48000 Hz, 48000 × 0.007000000216… is just over 336, so n is 337.
    const auto n = static_cast<int32_t>(std::ceil(sampleRateHz * maxDelaySeconds));
    for (DelayLine* line : {&leftLine, &rightLine})
        if (line->size != n + 1) line->resize(n);
}

void FlangerModuleKernel::reset() {
    phaseIncrement = rate / sampleRate;
    // The right LFO restarts a quarter cycle ahead of the left.
    lfoPhase = double2{0.0, 0.25};
    depthSamples = sampleRate * delay;
    leftLine.clear();
    rightLine.clear();
}

std::unique_ptr<ModuleAdapter> makeFlangerModuleAdapter() {
    return makeModuleAdapterFor<FlangerModuleKernel>();
}

} // namespace vemo
