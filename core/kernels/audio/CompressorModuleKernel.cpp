/*
 * Implements the compressor: the constructor binds each parameter to its range and scaling curve,
 * reset derives the slope and both smoothing coefficients, and step runs once per frame on the
 * first voice's samples. Step refreshes derived values only for the parameters flagged as changed,
 * reads the louder channel's peak in dB, passes the gain reduction through a release stage and
 * then an attack stage, and blends the gained signal with the dry one. publishMetadata writes the
 * applied and peak reduction into `published`, which pullMetadata copies out for the editor.
 */
#include "core/kernels/audio/CompressorModuleKernel.h"

#include "core/engine/FastMath.h"
#include "core/engine/ModuleFactories.h"
#include "core/engine/TargetClones.h"

namespace vemo {

CompressorModuleKernel::CompressorModuleKernel()
    : ModuleKernelPolymorphic(std::size_t(P::count), false) {
    parameter(P::on).bindBool(enabled);
    parameter(P::threshold).bind(threshold, ParameterScalingCurve::linear, true, -50.0, 0.0);
    parameter(P::ratio).bind(ratio, ParameterScalingCurve::logarithmic, true, 1.0, 50.0);
    parameter(P::knee).bind(knee, ParameterScalingCurve::linear, true, 0.0, 36.0);
    parameter(P::makeUp).bind(makeUp, ParameterScalingCurve::linear, true, -36.0, 36.0);
    parameter(P::attack).bind(attack, ParameterScalingCurve::cubeRoot, true, 4.999999873689376e-06,
                              0.25);
    parameter(P::release)
        .bind(release, ParameterScalingCurve::cubeRoot, true, 0.009999999776482582, 2.5);
    parameter(P::mix).bind(mix, ParameterScalingCurve::linear, true, 0.0, 1.0);
    parameter(P::grReset).bindTrigger(grReset);
    reset();
}

// Coefficients are rebuilt here as well as on parameter changes, because they depend on
// sampleRate: release 0.1 s at 48000 Hz gives exp(-1 / 4800), about 0.99979.
void CompressorModuleKernel::reset() {
    releaseStage = attackStage = 0.0;
    updateSlope();
    attackCoefficient = coefficientFor(attack);
    releaseCoefficient = coefficientFor(release);
    grReset = false;
    peakGainReduction = 0.0;
}

void CompressorModuleKernel::publishMetadata() {
    // The GR Reset trigger is acted on at publish time, so the peak restarts from zero in the
    // record sent out on the same call.
    if (grReset) {
        grReset = false;
        peakGainReduction = 0.0;
    }
    published.write({attackStage, peakGainReduction});
}

const void* CompressorModuleKernel::pullMetadata(uint64_t) {
    pulled = published.read();
    return &pulled;
}

/// Cloned for AVX, whose three-operand forms shorten the two-channel code; without fused
/// multiply-add every clone rounds alike.
VEMO_AVX_CLONES void CompressorModuleKernel::step(uint64_t changed, double& left, double& right) {
    if (changed & bit(P::ratio)) updateSlope();
    if (changed & bit(P::attack)) attackCoefficient = coefficientFor(attack);
    if (changed & bit(P::release)) releaseCoefficient = coefficientFor(release);

    if (!enabled) return;

    const double xL = left;
    const double xR = right;
    // The floor is applied before the right channel is compared, so the level is never below 1e-6
    // and its logarithm never below -120 dB.
    const double level = maxNum(maxNum(std::fabs(xL), detectorFloor), std::fabs(xR));
    const double gr = gainReductionFor(20.0 * std::log10(level) - threshold);
    // Taking the larger value lets a rising reduction pass at once, while a falling one decays
    // toward gr at the release rate; the attack stage then smooths that jump.
    releaseStage = maxNum(gr, gr + releaseCoefficient * (releaseStage - gr));
    attackStage = releaseStage + attackCoefficient * (attackStage - releaseStage);
    // 10^(dB / 20) through the polynomial exponential: e^(dB * ln 10 / 20).
    constexpr double nepersPerDecibel = 0.05 * 2.302585092994046;
    // Example: make-up 0 dB with 6 dB applied reduction gives e^(-6 * 0.1151), a gain of about
    // 0.501.
    const double g = expFast((makeUp - attackStage) * nepersPerDecibel);
    // Mix 0 leaves the input dry, mix 1 gives the fully gained signal.
    left = xL + mix * (xL * g - xL);
    right = xR + mix * (xR * g - xR);
    peakGainReduction = maxNum(peakGainReduction, attackStage);
}

std::unique_ptr<ModuleAdapter> makeCompressorModuleAdapter() {
    return makeModuleAdapterFor<CompressorModuleKernel>();
}

} // namespace vemo
