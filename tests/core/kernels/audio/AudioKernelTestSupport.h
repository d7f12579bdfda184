#pragma once

// Helpers for the audio kernel tests: parameter values in their own units, and a source kernel
// that puts chosen audio and pitches into every voice ahead of the kernel under test.

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/engine/ParameterScalingCurve.h"
#include "tests/support/LaneRunner.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace vemo::test {

/// Jumps a parameter to a value in its own units (hertz, dB, ...; the integer for lists; 0 or 1
/// for flags), as a host event with no ramp would.
template <class E> void setParameter(ModuleKernel& kernel, E index, double value) {
    KernelParameter& p = kernel.parameters[static_cast<std::size_t>(index)];
    double ui = value;
    if (p.binding() == KernelParameter::Binding::perVoice ||
        p.binding() == KernelParameter::Binding::scalar)
        ui = (curvedValue(p.scalingCurve, value) - p.curvedMin) / p.curvedRange;
    p.setRampTarget(ui, 0);
}

/// Writes, per voice, a fixed sample (when `audio` is set) plus a one-sample impulse of
/// `impulse` at each note start, and overrides the working pitch (when `pitch` is set).
class VoiceSourceKernel : public ModuleKernelPolymorphic<VoiceSourceKernel> {
public:
    VoiceSourceKernel() : ModuleKernelPolymorphic(0, false) {}
    void reset() override {}

    template <int N> void process(MIDIMessageVector&, LaneVoiceState& voices, double) {
        beginProcess<N>(voices);
        for (int v = 0; v < N; ++v) {
            if (audio) {
                voices.left[v] = left[v];
                voices.right[v] = right[v];
            }
            if (pitch) voices.pitch[v] = pitches[v];
        }
        for (const VoiceEvent& e : voices.voiceEvents)
            if (e.on && e.voice < 8) {
                voices.left[e.voice] += impulse;
                voices.right[e.voice] += impulse;
            }
    }

    bool audio = false;
    std::array<double, 8> left{};
    std::array<double, 8> right{};
    bool pitch = false;
    std::array<double, 8> pitches{};
    double impulse = 0.0;
};

/// Amplitude of the strongest sample of a run of outputs, left channel.
inline double peakLeft(const std::vector<StereoFrame>& frames) {
    double peak = 0.0;
    for (const StereoFrame& f : frames) peak = std::fmax(peak, std::fabs(f.left));
    return peak;
}

} // namespace vemo::test
