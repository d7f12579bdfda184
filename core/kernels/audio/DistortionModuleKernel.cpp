/*
 * Per-voice waveshaper. The constructor binds the parameters, then derives each voice's drive,
 * output multipliers and output gain. `process` recomputes these only when `beginProcess` reports
 * a changed type, drive, asymmetry or output. It then blends each voice's shaped sample with the
 * dry one by `mix`. `publishMetadata` writes the current voice's curve to a seqlock record, and
 * `pullMetadata` copies that record out.
 */
#include "core/kernels/audio/DistortionModuleKernel.h"

#include "core/engine/ModuleFactories.h"
#include "core/engine/VemoMath.h"

#include <cmath>

namespace vemo {

namespace {
using P = DistortionModuleParameter;
/// Floor of 1 - Asymmetry: keeps the negative drive finite at full asymmetry.
constexpr double minimumNegativeCeiling = 0.0001;
} // namespace

DistortionModuleKernel::DistortionModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(P::count), false) {
    parameter(P::on).bindBool(enabled);
    parameter(P::type).bindInt(type, 1);
    parameter(P::drive).bindPerVoice(drive, ParameterScalingCurve::linear, true, 0.0, 50.0, 0.0);
    parameter(P::asymmetry)
        .bindPerVoice(asymmetry, ParameterScalingCurve::linear, true, 0.0, 1.0, 0.0);
    parameter(P::output).bindPerVoice(outputLevel, ParameterScalingCurve::linear, true, -24.0, 24.0,
                                      0.0);
    parameter(P::mix).bindPerVoice(mix, ParameterScalingCurve::linear, true, 0.0, 1.0, 1.0);
    reset();
    publishMetadata();
}

template <int N> void DistortionModuleKernel::updateCoefficients() {
    for (int v = 0; v < N; ++v) {
        // Drive in dB as a linear gain: 0 dB gives g = 1, 20 dB gives g = 10.
        const double g = exp10(drive[v] / 20.0);
        // Asymmetry 0.25 gives a = 0.75, so negative samples get drive g / 0.75 and a ceiling of
        // 0.75. At asymmetry 1 the floor keeps g / a finite.
        const double a = maxNum(1.0 - asymmetry[v], minimumNegativeCeiling);
        if (type == static_cast<int32_t>(DistortionModuleParameterTypeItem::foldback)) {
            // Foldback halves the drive: at g = 1 an input of 1 gives u = 0.5, and sinpi(0.5) = 1
            // is the first peak.
            positiveDrive[v] = g / 2.0;
            positiveMultiplier[v] = 1.0;
            negativeDrive[v] = (g / 2.0) / a;
            negativeMultiplier[v] = a;
        } else {
            positiveDrive[v] = g;
            // Dividing by tanh(g) maps an input of 1 to exactly 1. On the negative side, -1 maps
            // to -a, since tanh(-g / a) * a / tanh(g / a) = -a.
            positiveMultiplier[v] = 1.0 / std::tanh(g);
            negativeDrive[v] = g / a;
            negativeMultiplier[v] = a / std::tanh(g / a);
        }
    }
}

template <int N> void DistortionModuleKernel::updateOutputGains() {
    for (int v = 0; v < N; ++v) outputGain[v] = exp10(outputLevel[v] / 20.0);
}

void DistortionModuleKernel::reset() {
    // Covers all eight voices, so voices beyond a later N still hold coefficients matching the
    // parameters.
    updateCoefficients<8>();
    updateOutputGains<8>();
}

void DistortionModuleKernel::publishMetadata() {
    // The mask keeps the index within the eight per-voice arrays.
    const auto v = static_cast<std::size_t>(currentVoice & 7);
    published.write(
        {type, positiveDrive[v], negativeDrive[v], positiveMultiplier[v], negativeMultiplier[v]});
}

const void* DistortionModuleKernel::pullMetadata(uint64_t) {
    pulled = published.read();
    return &pulled;
}

double DistortionModuleKernel::shaped(std::size_t v, double x) const {
    // Zero takes the negative branch; both curves give 0 there, so the choice does not matter.
    const bool positive = x > 0.0;
    const double u = x * (positive ? positiveDrive[v] : negativeDrive[v]);
    const double curve = type == static_cast<int32_t>(DistortionModuleParameterTypeItem::foldback)
                             ? sinpi(u)
                             : std::tanh(u);
    return (positive ? positiveMultiplier[v] : negativeMultiplier[v]) * curve;
}

template <int N>
void DistortionModuleKernel::process(MIDIMessageVector&, LaneVoiceState& voices, double) {
    const uint64_t changed = beginProcess<N>(voices);
    if (changed & (bit(P::type) | bit(P::drive) | bit(P::asymmetry))) updateCoefficients<N>();
    if (changed & bit(P::output)) updateOutputGains<N>();
    // The updates above run even when the module is off, so switching it on uses current
    // coefficients.
    if (!enabled) return;

    for (int k = 0; k < N; ++k) {
        const auto v = static_cast<std::size_t>(k);
        const double left = voices.left[v];
        const double right = voices.right[v];
        // Mix 0 leaves the dry sample; mix 1 gives the shaped sample times the output gain.
        voices.left[v] = left + mix[v] * (shaped(v, left) * outputGain[v] - left);
        voices.right[v] = right + mix[v] * (shaped(v, right) * outputGain[v] - right);
    }
}

template void DistortionModuleKernel::process<1>(MIDIMessageVector&, LaneVoiceState&, double);
template void DistortionModuleKernel::process<2>(MIDIMessageVector&, LaneVoiceState&, double);
template void DistortionModuleKernel::process<4>(MIDIMessageVector&, LaneVoiceState&, double);
template void DistortionModuleKernel::process<8>(MIDIMessageVector&, LaneVoiceState&, double);

std::unique_ptr<ModuleAdapter> makeDistortionModuleAdapter() {
    return makeModuleAdapterFor<DistortionModuleKernel>();
}

} // namespace vemo
