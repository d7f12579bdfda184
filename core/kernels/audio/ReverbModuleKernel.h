#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/kernels/audio/ReverbEngine.h"
#include "core/kernels/audio/ReverbModuleParameters.h"

#include <cstdint>
#include <vector>

namespace vemo {

/// Stereo algorithmic reverb: a predelay, four eight-channel diffusion stages whose weighted
/// outputs form the early reflections, and an eight-line feedback delay network with a high
/// shelf in every path for the late reverberation. Works on the lane's first voice.
class ReverbModuleKernel : public ModuleKernelPolymorphic<ReverbModuleKernel> {
public:
    using P = ReverbModuleParameter;

    ReverbModuleKernel();

    void allocateResources(double rate) override;
    void reset() override;

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat) {
        processFrame<N>(midi, voices, beat);
    }
    template <int N>
    void renderBlock(MIDIMessageVector& midi, LaneVoiceState& voices, RenderBlock& b);

    // Parameter variables (Reflect and Diffuse are the engine's own gains).
    double roomSize = 0.1;        ///< seconds
    double decay = 1.5;           ///< seconds to lose 60 dB
    double predelay = 0.01;       ///< seconds
    double hsfFrequency = 4000.0; ///< Hz
    double hsfDecay = 0.8;        ///< shelf gain at Nyquist, per pass
    double mix = 0.5;

    ReverbEngine engine;

    /// Two-channel predelay ring: channel c of the frame at index i lies at (i + c * F) & mask.
    std::vector<double> predelayRing;
    int32_t predelayFrames = 0; ///< F, frames per channel
    int32_t predelayWriteIndex = 0;
    int32_t predelayMask = 0;
    double predelaySamples = 0.0;

private:
    void setRoomSize();
    void setShelf();
    /// One frame of the lane's first voice after its parameter updates.
    void step(uint64_t changed, double& left, double& right);

    bool holdsSignal = false; ///< rings written since their last clear
};

template <int N>
void ReverbModuleKernel::renderBlock(MIDIMessageVector&, LaneVoiceState& voices, RenderBlock& b) {
    stepFrames<N>(voices, b,
                  [&](uint64_t changed, int f) { step(changed, b.left[f][0], b.right[f][0]); });
}

} // namespace vemo
