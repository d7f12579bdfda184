#pragma once

#include "core/engine/FastMath.h"
#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/kernels/audio/ChorusModuleParameters.h"
#include "core/kernels/audio/DelayLine.h"

#include <cstdint>

namespace vemo {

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

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat) {
        processFrame<N>(midi, voices, beat);
    }
    template <int N>
    void renderBlock(MIDIMessageVector& midi, LaneVoiceState& voices, RenderBlock& b);

    // Parameter variables.
    double rate1 = 0.2; ///< Hz, the mid line's LFO
    double rate2 = 0.5; ///< Hz, the side lines' LFO
    double intensity = 0.5;
    double mix = 0.5;

    double minDelaySamples = 0.0;
    double delayRangeSamples = 0.0;
    /// Lanes: the mid line, the left line, the right line, and a copy of the right line that
    /// fills the vector.
    DelayLines4 lines;
    double2 lfo1Phase = {0.0, 0.25};  ///< the mid line's and the left line's
    double2 lfo2Phase = {0.75, 0.75}; ///< lane 0: the right line's
    double2 lfo1Increment = {};
    double2 lfo2Increment = {};
    double depthTarget = 0.25; ///< Intensity squared
    double depthSmoothed = 0.25;
    double smoothingCoefficient = 0.0; ///< one pole with a 20 ms time constant

private:
    void updateIncrements();
    /// One frame of the lane's first voice after its parameter updates.
    void step(uint64_t changed, double& left, double& right);
};

template <int N>
void ChorusModuleKernel::renderBlock(MIDIMessageVector&, LaneVoiceState& voices, RenderBlock& b) {
    stepFrames<N>(voices, b,
                  [&](uint64_t changed, int f) { step(changed, b.left[f][0], b.right[f][0]); });
}

} // namespace vemo
