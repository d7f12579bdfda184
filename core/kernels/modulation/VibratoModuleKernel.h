#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/engine/VemoMath.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace vemo {

enum class VibratoModuleParameter : std::size_t { on, sync, rate, offset, depth, count };

/// Sinusoidal vibrato of up to Depth semitones on every voice's pitch, free-running in hertz or
/// synchronised to the tempo. A voice's vibrato restarts at phase 0 (no deviation, then rising)
/// when a note starts on it from silence.
class VibratoModuleKernel : public ModuleKernelPolymorphic<VibratoModuleKernel> {
public:
    VibratoModuleKernel();
    void reset() override;
    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

    /// Sync 0 is free (Rate in hertz); item s of 1...11 is a cycle of 2^(5 - s) whole notes.
    int32_t sync = 0;
    std::array<double, 8> rate{};   ///< Hz
    std::array<double, 8> offset{}; ///< multiplier of the synchronised rate
    std::array<double, 8> depth{};  ///< semitones

    std::array<double, 8> depthOctaves{};
    std::array<double, 8> phase{}; ///< 0 <= phase < 1
    std::array<double, 8> increment{};

private:
    void computeIncrement(int v);
};

template <int N>
void VibratoModuleKernel::process(MIDIMessageVector&, LaneVoiceState& voices, double) {
    using P = VibratoModuleParameter;
    const double tempoNow = currentTempo();
    const bool tempoChanged = tempoNow != lastTempo;
    lastTempo = tempoNow;

    const uint64_t changed = beginProcess<N>(voices);
    if (tempoChanged || (changed & (bit(P::sync) | bit(P::rate) | bit(P::offset))))
        for (int v = 0; v < N; ++v) computeIncrement(v);
    if (changed & bit(P::depth))
        for (int v = 0; v < N; ++v) depthOctaves[v] = depth[v] / 12.0;
    if (!enabled) return;

    // A note that takes over a sounding voice (legato) keeps the vibrato running.
    for (const VoiceEvent& e : voices.voiceEvents)
        if (e.wasIdle && e.voice < static_cast<uint64_t>(N)) phase[e.voice] = 0.0;

    for (int v = 0; v < N; ++v) {
        voices.pitch[v] *= std::exp2(depthOctaves[v] * sinpi(2.0 * phase[v]));
        const double next = phase[v] + increment[v];
        phase[v] = minNum(next - floorFast(next), 0x1.fffffffffffffp-1);
    }
}

} // namespace vemo
