#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/engine/VemoMath.h"
#include "core/kernels/audio/NoiseGateModuleParameters.h"

#include <atomic>
#include <cmath>
#include <cstdint>

namespace vemo {

/// Noise gate on the lane's first voice: a 1 ms power detector, an open threshold and a lower
/// close threshold, a hold time before closing, and attack/release smoothing of the gain in dB
/// toward 0 (open) or Reduction (closed).
class NoiseGateModuleKernel : public ModuleKernelPolymorphic<NoiseGateModuleKernel> {
public:
    using P = NoiseGateModuleParameter;

    static constexpr double detectorTime = 0.001; ///< seconds

    NoiseGateModuleKernel();

    void reset() override;
    const void* pullMetadata(uint64_t id) override;

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

    // Parameter variables.
    double threshold = -18.0;              ///< dB: opens above it
    double hysteresis = -3.0;              ///< dB: closes below threshold + hysteresis
    double reduction = -60.0;              ///< dB applied when closed
    double attack = 0.001;                 ///< seconds
    double hold = 0.0;                     ///< seconds
    double release = 0.009999999776482582; ///< seconds

    double detectorCoefficient = 0.0;
    double attackCoefficient = 0.0;
    double releaseCoefficient = 0.0;
    double openThreshold = 0.0;  ///< signal power
    double closeThreshold = 0.0; ///< signal power
    double holdSamples = 0.0;
    double holdCounter = 0.0;
    double detectorPower = 0.0;
    double targetGain = 0.0;  ///< dB
    double currentGain = 0.0; ///< dB
    /// `currentGain` for the meter, written every processed sample.
    std::atomic<double> publishedGain{0.0};

private:
    void updateThresholds() {
        openThreshold = exp10(threshold / 10.0);
        closeThreshold = exp10((threshold + hysteresis) / 10.0);
    }
    double coefficientFor(double seconds) const { return std::exp(-1.0 / (seconds * sampleRate)); }

    NoiseGateModuleData pulled;
};

template <int N>
void NoiseGateModuleKernel::process(MIDIMessageVector&, LaneVoiceState& voices, double) {
    const uint64_t changed = beginProcess<N>(voices);
    if (changed & (bit(P::threshold) | bit(P::hysteresis))) updateThresholds();
    if (changed & bit(P::attack)) attackCoefficient = coefficientFor(attack);
    if (changed & bit(P::hold)) holdSamples = hold * sampleRate;
    if (changed & bit(P::release)) releaseCoefficient = coefficientFor(release);

    if (!enabled) return;

    const double xL = voices.left[0];
    const double xR = voices.right[0];
    const double p = maxNum(xL * xL, xR * xR);
    detectorPower = p + detectorCoefficient * (detectorPower - p);
    if (detectorPower > openThreshold) targetGain = 0.0;
    if (detectorPower < closeThreshold) targetGain = reduction;

    const bool rising = targetGain >= currentGain;
    double coefficient;
    if (rising)
        coefficient = attackCoefficient;
    else
        coefficient = holdCounter > 0.0 ? 1.0 : releaseCoefficient;
    if (rising)
        holdCounter = holdSamples;
    else
        holdCounter -= 1.0;
    currentGain = targetGain + coefficient * (currentGain - targetGain);

    const double g = exp10(currentGain * 0.05);
    voices.left[0] = xL * g;
    voices.right[0] = xR * g;
    publishedGain.store(currentGain, std::memory_order_relaxed);
}

} // namespace vemo
