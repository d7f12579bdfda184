#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/engine/VemoMath.h"
#include "core/kernels/audio/DelayLine.h"
#include "core/kernels/audio/FlangerModuleParameters.h"

#include <cstdint>

namespace vemo {

/// Stereo flanger: one very short line per side swept between 0 and Delay by one LFO (the right
/// side a quarter period ahead), with feedback of the line output. Works on the lane's first
/// voice.
class FlangerModuleKernel : public ModuleKernelPolymorphic<FlangerModuleKernel> {
public:
    using P = FlangerModuleParameter;

    /// The largest Delay (single precision), seconds: sizes the lines.
    static constexpr double maxDelaySeconds = 0.007000000216066837;

    FlangerModuleKernel();

    void allocateResources(double rate) override;
    void reset() override;

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

    // Parameter variables.
    double delay = maxDelaySeconds; ///< seconds: the sweep's depth
    double rate = 0.11;             ///< Hz
    double feedback = 0.0;
    double mix = 0.5;

    DelayLine leftLine;
    DelayLine rightLine;
    double depthSamples = 0.0;
    double2 lfoPhase = {0.0, 0.25};
    double phaseIncrement = 0.0;
};

template <int N>
void FlangerModuleKernel::process(MIDIMessageVector&, LaneVoiceState& voices, double) {
    const uint64_t changed = beginProcess<N>(voices);
    if (changed & bit(P::delay)) depthSamples = delay * sampleRate;
    if (changed & bit(P::rate)) phaseIncrement = rate / sampleRate;

    if (!enabled) return;

    const double fbL = leftLine.output * feedback;
    const double fbR = rightLine.output * feedback;
    for (int i = 0; i < 2; ++i)
        lfoPhase[i] = std::min(lfoPhase[i] - floorFast(lfoPhase[i]), DelayLine::almostOne);
    const double2 m = 0.5 + 0.5 * sinpi(2.0 * lfoPhase);
    leftLine.delay = m[0] * depthSamples;
    rightLine.delay = m[1] * depthSamples;

    const double xL = voices.left[0];
    const double xR = voices.right[0];
    leftLine.process(xL + fbL);
    rightLine.process(xR + fbR);
    voices.left[0] = xL + mix * (leftLine.output - xL);
    voices.right[0] = xR + mix * (rightLine.output - xR);

    lfoPhase += phaseIncrement;
}

} // namespace vemo
