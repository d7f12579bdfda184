#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/engine/VemoMath.h"
#include "core/kernels/audio/EQBandModuleParameters.h"
#include "core/kernels/audio/StereoBiquad.h"

#include <cstdint>

namespace vemo {

/// One second-order equaliser band on the lane's first voice: the cookbook biquads (bilinear
/// transform with prewarping) in seven types. The cookbook Q is the displayed Q over sqrt(2).
class EQBandModuleKernel : public ModuleKernelPolymorphic<EQBandModuleKernel> {
public:
    using P = EQBandModuleParameter;

    EQBandModuleKernel();

    void reset() override;
    /// The band's memory all zero (or the band off): silence in, silence out.
    bool atRest() const override;

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat) {
        processFrame<N>(midi, voices, beat);
    }
    template <int N>
    void renderBlock(MIDIMessageVector& midi, LaneVoiceState& voices, RenderBlock& b);

    // Parameter variables.
    int32_t type = 0;
    double frequency = 1000.0; ///< Hz
    double gain = 0.0;         ///< dB (Bell and the shelves)
    double q = 1.0;            ///< displayed Q

    double amplitude = 1.0;     ///< A = 10^(gain / 40)
    double amplitudeRoot = 1.0; ///< sqrt(A), kept with A
    double sinW0 = 0.0;
    double cosW0 = 1.0;
    double alpha = 0.0;
    StereoBiquad filter; ///< the coefficients and the left and right memory

private:
    /// A and its square root from the gain.
    void setAmplitude();
    void updateFrequency();
    void updateCoefficients();
    /// One frame of the lane's first voice after its parameter updates.
    void step(uint64_t changed, double& left, double& right);
};

template <int N>
void EQBandModuleKernel::renderBlock(MIDIMessageVector&, LaneVoiceState& voices, RenderBlock& b) {
    stepFrames<N>(voices, b,
                  [&](uint64_t changed, int f) { step(changed, b.left[f][0], b.right[f][0]); });
}

} // namespace vemo
