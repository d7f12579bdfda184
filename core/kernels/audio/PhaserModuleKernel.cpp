#include "core/kernels/audio/PhaserModuleKernel.h"

#include "core/engine/ModuleFactories.h"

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

std::unique_ptr<ModuleAdapter> makePhaserModuleAdapter() {
    return makeModuleAdapterFor<PhaserModuleKernel>();
}

} // namespace vemo
