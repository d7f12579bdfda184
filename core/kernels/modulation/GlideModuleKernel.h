#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/kernels/modulation/GlideModuleParameters.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace vemo {

/// Slides a voice's pitch exponentially from the lane's last pitch to a new note's pitch, over a
/// fixed time or at a fixed rate in octaves, on every note or only on overlapping notes. While a
/// voice glides its pitch is the glide alone; otherwise the incoming pitch passes through.
class GlideModuleKernel : public ModuleKernelPolymorphic<GlideModuleKernel> {
public:
    /// It never hears audio: while no voice glides it passes the pitch through, which the
    /// replay of a rest can do again; a glide in progress keeps the lane's voices from resting.
    RestRole restRole() override;
    GlideModuleKernel();
    void reset() override;
    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

    /// A last pitch equal to this means there is nothing to glide from (after reset).
    static constexpr double noPitch = 0.0;

    int32_t mode = static_cast<int32_t>(GlideModuleParameterModeItem::time);
    std::array<double, 8> interval{}; ///< seconds: the glide time, or the time per octave
    int32_t trigger = static_cast<int32_t>(GlideModuleParameterTriggerItem::legato);

    std::array<double, 8> glidePitch{};
    std::array<double, 8> targetPitch{};
    std::array<double, 8> factor{}; ///< per sample
    std::array<bool, 8> gliding{};
    double lastPitch = noPitch; ///< the current voice's glide pitch at the end of the last sample

private:
    void startNote(std::size_t v, double pitch, bool startedFromSilence);
};

template <int N>
void GlideModuleKernel::process(MIDIMessageVector&, LaneVoiceState& voices, double) {
    beginProcess<N>(voices);
    if (!enabled) return;

    for (const VoiceEvent& e : voices.voiceEvents)
        if (e.on && e.voice < static_cast<uint64_t>(N))
            startNote(e.voice, voices.pitch[e.voice], voices.startedFromSilence);

    for (int v = 0; v < N; ++v) {
        if (!gliding[v]) continue;
        double g = glidePitch[v] * factor[v];
        const bool arrived = factor[v] <= 1.0 ? g <= targetPitch[v] : g >= targetPitch[v];
        if (arrived) {
            g = targetPitch[v];
            gliding[v] = false;
        }
        glidePitch[v] = g;
        voices.pitch[v] = g;
    }
    lastPitch = glidePitch[static_cast<std::size_t>(currentVoice)];
}

} // namespace vemo
