#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/kernels/audio/ReverbEngine.h"

#include <cstdint>
#include <vector>

namespace vemo {

enum class ReverbModuleParameter : std::size_t {
    on,
    roomSize,
    decay,
    reflect,
    diffuse,
    predelay,
    hsfFrequency,
    hsfDecay,
    mix,
    count
};

/// Stereo algorithmic reverb: a predelay, four eight-channel diffusion stages whose weighted
/// outputs form the early reflections, and an eight-line feedback delay network with a high
/// shelf in every path for the late reverberation. Works on the lane's first voice.
class ReverbModuleKernel : public ModuleKernelPolymorphic<ReverbModuleKernel> {
public:
    using P = ReverbModuleParameter;

    ReverbModuleKernel();

    void allocateResources(double rate) override;
    void reset() override;

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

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

    bool holdsSignal = false; ///< rings written since their last clear
};

template <int N>
void ReverbModuleKernel::process(MIDIMessageVector&, LaneVoiceState& voices, double) {
    const uint64_t changed = beginProcess<N>(voices);
    if (changed & bit(P::roomSize)) setRoomSize();
    if (changed & bit(P::decay)) {
        engine.network.decay = decay;
        engine.network.computeGain();
    }
    if (changed & bit(P::predelay)) predelaySamples = predelay * sampleRate;
    if (changed & (bit(P::hsfFrequency) | bit(P::hsfDecay))) setShelf();

    if (!enabled || predelayRing.empty()) return;
    holdsSignal = true;

    const double xL = voices.left[0];
    const double xR = voices.right[0];

    predelayWriteIndex = (predelayWriteIndex + 1) & predelayMask;
    predelayRing[std::size_t(predelayWriteIndex)] = xL;
    predelayRing[std::size_t((predelayWriteIndex + predelayFrames) & predelayMask)] = xR;
    const int32_t delayed = predelayWriteIndex - std::clamp(static_cast<int32_t>(predelaySamples),
                                                            0, predelayFrames - 1);
    const double pL = predelayRing[std::size_t(delayed & predelayMask)];
    const double pR = predelayRing[std::size_t((delayed + predelayFrames) & predelayMask)];

    std::array<double, 8> e;
    engine.process({pL, pR, pL, pR, pL, pR, pL, pR}, e);
    const double wetL = (e[0] + e[2] + e[4] + e[6]) / 4.0;
    const double wetR = (e[1] + e[3] + e[5] + e[7]) / 4.0;
    voices.left[0] = xL + mix * (wetL - xL);
    voices.right[0] = xR + mix * (wetR - xR);
}

} // namespace vemo
