#include "core/kernels/audio/PhaserModuleKernel.h"

#include "core/engine/ModuleFactories.h"
#include "core/engine/TargetClones.h"

namespace vemo {

PhaserModuleKernel::PhaserModuleKernel() : ModuleKernelPolymorphic(std::size_t(P::count), false) {
    constexpr double maxFeedback = 0.9900000095367432; // 0.99 in single precision
    parameter(P::on).bindBool(enabled);
    parameter(P::rate).bind(rate, ParameterScalingCurve::logarithmic, true, 0.009999999776482582,
                            10.239999771118164);
    parameter(P::feedback)
        .bind(feedback, ParameterScalingCurve::linear, true, -maxFeedback, maxFeedback);
    parameter(P::mix).bind(mix, ParameterScalingCurve::linear, true, 0.0, 1.0);
    reset();
}

void PhaserModuleKernel::reset() {
    // The all-pass memories carry on: only the LFOs and the feedback restart.
    phaseIncrement = rate / sampleRate;
    lfoPhase = double2{0.0, 0.25};
    feedbackMemory = double2{};
    for (std::size_t s = 0; s < stageCount; ++s) {
        stageLower[s] = sweepTable[s] / sampleRate;
        stageRange[s] = (sweepTable[s + stageCount] - sweepTable[s]) / sampleRate;
    }
}

/// Cloned for AVX, whose three-operand forms shorten the two-channel code; without fused
/// multiply-add every clone rounds alike.
VEMO_AVX_CLONES void PhaserModuleKernel::step(uint64_t changed, double& left, double& right) {
    if (changed & bit(P::rate)) phaseIncrement = rate / sampleRate;

    if (!enabled) return;

    for (int i = 0; i < 2; ++i)
        lfoPhase[i] = std::min(lfoPhase[i] - floorFast(lfoPhase[i]), 0x1.fffffffffffffp-1);
    const double2 l = 0.5 + 0.5 * sinpiFast(2.0 * lfoPhase);
    const double2 x = {left, right};
    double2 u = x + feedback * feedbackMemory;
    for (int s = 0; s < stageCount; ++s) {
        Stage& stage = stages[std::size_t(s)];
        double2 f = stageLower[std::size_t(s)] + stageRange[std::size_t(s)] * l;
        for (int i = 0; i < 2; ++i) f[i] = std::min(f[i], maxRelativeFrequency);
        // With t = tan(pi f), (t - 1) / (t + 1) = tan(pi (f - 1/4)), and f - 1/4 lies within
        // +-1/4 where the sine and cosine polynomials need no range reduction: twelve
        // coefficients a sample from six evaluations on both channels.
        double2 sine, cosine;
        fastmath::sinCosPiSmall(f - 0.25, sine, cosine);
        stage.a = sine / cosine;
        const double2 y = stage.a * u + stage.x1 - stage.a * stage.y1;
        stage.x1 = u;
        stage.y1 = y;
        u = y;
    }
    const double2 out = x + (u - x) * (mix / 2.0);
    left = out[0];
    right = out[1];
    feedbackMemory = u;
    lfoPhase += phaseIncrement;
}

std::unique_ptr<ModuleAdapter> makePhaserModuleAdapter() {
    return makeModuleAdapterFor<PhaserModuleKernel>();
}

} // namespace vemo
