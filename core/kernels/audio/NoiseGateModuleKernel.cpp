/*
 * Binds the gate's parameters and serves the last gain to the meter. reset derives the thresholds,
 * coefficients and hold length. The constructor calls reset so that these match the default
 * parameters before the first process.
 */
#include "core/kernels/audio/NoiseGateModuleKernel.h"

#include "core/engine/ModuleFactories.h"

namespace vemo {

NoiseGateModuleKernel::NoiseGateModuleKernel()
    : ModuleKernelPolymorphic(std::size_t(P::count), false) {
    parameter(P::on).bindBool(enabled);
    parameter(P::threshold).bind(threshold, ParameterScalingCurve::linear, true, -100.0, 0.0);
    parameter(P::hysteresis).bind(hysteresis, ParameterScalingCurve::linear, true, -20.0, 0.0);
    parameter(P::reduction).bind(reduction, ParameterScalingCurve::linear, true, -120.0, 0.0);
    parameter(P::attack).bind(attack, ParameterScalingCurve::cubeRoot, true, 4.999999873689376e-06,
                              0.25);
    parameter(P::hold).bind(hold, ParameterScalingCurve::cubeRoot, true, 0.0, 0.5);
    parameter(P::release)
        .bind(release, ParameterScalingCurve::cubeRoot, true, 0.009999999776482582, 2.5);
    reset();
}

void NoiseGateModuleKernel::reset() {
    // The hold counter carries on: only a closing after an opening refills it.
    detectorPower = targetGain = currentGain = 0.0;
    updateThresholds();
    // The coefficient is exp(−1/(t × rate)): 1 ms at 48000 Hz gives exp(−1/48) ≈ 0.979.
    detectorCoefficient = coefficientFor(detectorTime);
    attackCoefficient = coefficientFor(attack);
    // A 0.1 s hold at 48000 Hz is 4800 samples.
    holdSamples = hold * sampleRate;
    releaseCoefficient = coefficientFor(release);
}

const void* NoiseGateModuleKernel::pullMetadata(uint64_t) {
    // Each call overwrites the one member record, so the returned pointer stays valid while later
    // pulls change what it shows.
    pulled.gain = publishedGain.load(std::memory_order_relaxed);
    return &pulled;
}

std::unique_ptr<ModuleAdapter> makeNoiseGateModuleAdapter() {
    return makeModuleAdapterFor<NoiseGateModuleKernel>();
}

} // namespace vemo
