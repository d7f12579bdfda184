#pragma once

#include "core/engine/FastMath.h"
#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/kernels/audio/DelayLine.h"

#include <cstdint>

namespace vemo {

enum class ChorusModuleParameter : std::size_t { on, rate1, rate2, intensity, mix, count };

/// Stereo chorus: a mid line carrying the mono sum and two side lines carrying left and right,
/// their delays swept between 10 ms and 10 + 20 * Intensity^2 ms by two sine LFOs. Works on the
/// lane's first voice.
class ChorusModuleKernel : public ModuleKernelPolymorphic<ChorusModuleKernel> {
public:
    using P = ChorusModuleParameter;

    static constexpr double minDelayMs = 10.0;
    static constexpr double maxDelayMs = 30.0;

    ChorusModuleKernel();

    void allocateResources(double rate) override;
    void reset() override;

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

    // Parameter variables.
    double rate1 = 0.2; ///< Hz, the mid line's LFO
    double rate2 = 0.5; ///< Hz, the side lines' LFO
    double intensity = 0.5;
    double mix = 0.5;

    double minDelaySamples = 0.0;
    double delayRangeSamples = 0.0;
    DelayLine midLine;
    DelayLine leftLine;
    DelayLine rightLine;
    double2 lfo1Phase = {0.0, 0.25};  ///< the mid line's and the left line's
    double2 lfo2Phase = {0.75, 0.75}; ///< lane 0: the right line's
    double2 lfo1Increment = {};
    double2 lfo2Increment = {};
    double depthTarget = 0.25; ///< Intensity squared
    double depthSmoothed = 0.25;
    double smoothingCoefficient = 0.0; ///< one pole with a 20 ms time constant

private:
    void updateIncrements();
};

template <int N>
void ChorusModuleKernel::process(MIDIMessageVector&, LaneVoiceState& voices, double) {
    const uint64_t changed = beginProcess<N>(voices);
    if (changed & (bit(P::rate1) | bit(P::rate2))) updateIncrements();
    if (changed & bit(P::intensity)) depthTarget = intensity * intensity;

    if (!enabled) return;

    for (int i = 0; i < 2; ++i) {
        lfo1Phase[i] = std::min(lfo1Phase[i] - floorFast(lfo1Phase[i]), DelayLine::almostOne);
        lfo2Phase[i] = std::min(lfo2Phase[i] - floorFast(lfo2Phase[i]), DelayLine::almostOne);
    }
    const double2 s1 = sinpiFast(2.0 * lfo1Phase);
    const double s2 = sinpiFast(2.0 * lfo2Phase[0]);

    const double c = smoothingCoefficient;
    depthSmoothed = (1.0 - c) * depthTarget + c * depthSmoothed;
    const double r = depthSmoothed * delayRangeSamples;
    midLine.delay = minDelaySamples + (0.5 + 0.5 * s1[0]) * r;
    leftLine.delay = minDelaySamples + (0.5 + 0.5 * s1[1]) * r;
    rightLine.delay = minDelaySamples + (0.5 + 0.5 * s2) * r;

    const double xL = voices.left[0];
    const double xR = voices.right[0];
    midLine.process(0.5 * xL + 0.5 * xR);
    leftLine.process(0.5 * xL);
    rightLine.process(0.5 * xR);
    const double wetL = midLine.output + leftLine.output;
    const double wetR = midLine.output + rightLine.output;
    voices.left[0] = xL + mix * (wetL - xL);
    voices.right[0] = xR + mix * (wetR - xR);

    lfo1Phase += lfo1Increment;
    lfo2Phase += lfo2Increment;
}

} // namespace vemo
