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
    aheadValid = false;
}

/// Cloned for AVX, whose three-operand forms shorten the two-channel code; without fused
/// multiply-add every clone rounds alike.
VEMO_AVX_CLONES void PhaserModuleKernel::step(uint64_t changed, double& left, double& right) {
    if (changed & bit(P::rate)) phaseIncrement = rate / sampleRate;

    if (!enabled) return;

    const auto wrapped = [](double2 phase) {
        for (int i = 0; i < 2; ++i)
            phase[i] = std::min(phase[i] - floorFast(phase[i]), 0x1.fffffffffffffp-1);
        return phase;
    };
    lfoPhase = wrapped(lfoPhase);
    const double2 x = {left, right};
    const mask2 ahead = (mask2)aheadPhase == (mask2)lfoPhase;
    if (aheadValid && ahead[0] && ahead[1]) {
        // Computed at the previous frame from this very phase: the same bits.
        for (std::size_t s = 0; s < stageCount; ++s) stages[s].a = aheadA[s];
        aheadValid = false;
    } else {
        // This frame's coefficients and the next frame's, from the phase it will have (the
        // increment is this frame's whatever the parameters do next), on vectors of the two
        // frames' channels: every lane rounds as a frame on its own would, and the two frames'
        // sine evaluations run side by side. With t = tan(pi f), (t - 1) / (t + 1) =
        // tan(pi (f - 1/4)), and f - 1/4 lies within +-1/4 where the sine and cosine
        // polynomials need no range reduction.
        const double2 next = wrapped(lfoPhase + phaseIncrement);
        const double4 phases = {lfoPhase[0], lfoPhase[1], next[0], next[1]};
        const double4 l = 0.5 + 0.5 * sinpiFast(2.0 * phases);
        constexpr double4 maxF = {maxRelativeFrequency, maxRelativeFrequency, maxRelativeFrequency,
                                  maxRelativeFrequency};
        for (std::size_t s = 0; s < stageCount; ++s) {
            double4 f = stageLower[s] + stageRange[s] * l;
            f = f > maxF ? maxF : f; // the smaller of the two, NaN kept
            double4 sine, cosine;
            fastmath::sinCosPiSmall(f - 0.25, sine, cosine);
            const double4 a = sine / cosine;
            stages[s].a = double2{a[0], a[1]};
            aheadA[s] = double2{a[2], a[3]};
        }
        aheadPhase = next;
        aheadValid = true;
    }
    double2 u = x + feedback * feedbackMemory;
    if (straightSteps) [[unlikely]] {
        for (Stage& stage : stages) {
            const double2 y = stage.a * u + stage.x1 - stage.a * stage.y1;
            stage.x1 = u;
            stage.y1 = y;
            u = y;
        }
    } else {
        // The chain through the six stages and the feedback runs from sample to sample; each
        // stage's memory term is known before its input, so only one multiply and one add of a
        // stage lie on that chain.
        for (Stage& stage : stages) {
            const double2 y = stage.a * u + (stage.x1 - stage.a * stage.y1);
            stage.x1 = u;
            stage.y1 = y;
            u = y;
        }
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
