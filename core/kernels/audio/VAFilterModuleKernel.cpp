#include "core/kernels/audio/VAFilterModuleKernel.h"

#include "core/engine/ModuleFactories.h"

#include <limits>

namespace vemo {

namespace {
constexpr double minimumCutoff = 19.5;
constexpr double maximumCutoff = 19968.0; // ten octaves above the minimum
} // namespace

VAFilterModuleKernel::VAFilterModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(VAFilterModuleParameter::count), false) {
    using P = VAFilterModuleParameter;
    parameter(P::on).bindBool(enabled);
    parameter(P::type).bindInt(type,
                               static_cast<int32_t>(VAFilterModuleParameterTypeItem::count) - 1);
    parameter(P::frequency)
        .bindPerVoice(frequency, ParameterScalingCurve::logarithmic, true, minimumCutoff,
                      maximumCutoff, maximumCutoff);
    parameter(P::resonance)
        .bindPerVoice(resonance, ParameterScalingCurve::linear, true, 0.0, 1.0, 0.0);
    parameter(P::drive).bindPerVoice(drive, ParameterScalingCurve::linear, true, 0.0, 1.0, 0.0);
    gainCutoff.fill(std::numeric_limits<double>::quiet_NaN());
}

void VAFilterModuleKernel::reset() {
    for (auto& channel : ladderState)
        for (auto& stage : channel) stage.fill(0.0);
    for (auto& channel : ic1) channel.fill(0.0);
    for (auto& channel : ic2) channel.fill(0.0);
    // The sample rate may have changed: every tangent is computed afresh.
    gainCutoff.fill(std::numeric_limits<double>::quiet_NaN());
    coefficientsDirty = true;
    feedbackDirty = true;
}

std::unique_ptr<ModuleAdapter> makeVAFilterModuleAdapter() {
    return makeModuleAdapterFor<VAFilterModuleKernel>();
}

} // namespace vemo
