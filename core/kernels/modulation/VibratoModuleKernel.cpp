#include "core/kernels/modulation/VibratoModuleKernel.h"

#include "core/engine/ModuleFactories.h"

namespace vemo {

namespace {
constexpr int32_t lastSyncItem = 11;
// Single-precision limits widened to double: a ratio of 1024.
constexpr double minimumRate = static_cast<double>(0.02f);
constexpr double maximumRate = static_cast<double>(20.48f);
} // namespace

VibratoModuleKernel::VibratoModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(VibratoModuleParameter::count), false) {
    using P = VibratoModuleParameter;
    parameter(P::on).bindBool(enabled);
    parameter(P::sync).bindInt(sync, lastSyncItem);
    parameter(P::rate).bindPerVoice(rate, ParameterScalingCurve::logarithmic, true, minimumRate,
                                    maximumRate, 7.0);
    parameter(P::offset).bindPerVoice(offset, ParameterScalingCurve::logarithmic, true, 0.5, 2.0,
                                      1.0);
    parameter(P::depth).bindPerVoice(depth, ParameterScalingCurve::cubeRoot, true, 0.0, 48.0, 0.5);
    reset();
}

void VibratoModuleKernel::computeIncrement(int v) {
    const double hertz =
        sync == 0 ? rate[v] : offset[v] * (lastTempo / (std::exp2(5.0 - sync) * 240.0));
    // A tempo that is not a positive number stops the vibrato rather than poisoning the pitch.
    increment[v] = clampNum(hertz * inverseSampleRate, 0.0, 0.5);
}

void VibratoModuleKernel::reset() {
    phase.fill(0.0);
    for (int v = 0; v < 8; ++v) {
        computeIncrement(v);
        depthOctaves[v] = depth[v] / 12.0;
    }
}

std::unique_ptr<ModuleAdapter> makeVibratoModuleAdapter() {
    return makeModuleAdapterFor<VibratoModuleKernel>();
}

} // namespace vemo
