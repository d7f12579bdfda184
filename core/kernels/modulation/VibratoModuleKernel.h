#pragma once

#include "core/engine/FastMath.h"
#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/engine/TargetClones.h"
#include "core/engine/VemoMath.h"
#include "core/kernels/modulation/VibratoModuleParameters.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace vemo {

/// Sinusoidal vibrato of up to Depth semitones on every voice's pitch, free-running in hertz or
/// synchronised to the tempo. A voice's vibrato restarts at phase 0 (no deviation, then rising)
/// when a note starts on it from silence.
class VibratoModuleKernel : public ModuleKernelPolymorphic<VibratoModuleKernel> {
public:
    /// It leaves the voices' audio alone.
    bool takesClearRows() const override { return true; }
    /// It never hears audio: it runs on while the lane's voices rest, and gives the pitch of
    /// the replayed frames again.
    RestRole restRole() override { return RestRole::pitch; }
    void beginRest() override { restStartPhase = phase; }
    void beginReplay(int64_t frames, bool wholeRest, bool measuring) override;
    void endRest() override;
    VibratoModuleKernel();
    void reset() override;
    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat) {
        processFrame<N>(midi, voices, beat);
    }
    template <int N>
    void renderBlock(MIDIMessageVector& midi, LaneVoiceState& voices, RenderBlock& b);

    /// Sync 0 is free (Rate in hertz); item s of 1...11 is a cycle of 2^(5 - s) whole notes.
    int32_t sync = 0;
    std::array<double, 8> rate{};   ///< Hz
    std::array<double, 8> offset{}; ///< multiplier of the synchronised rate
    std::array<double, 8> depth{};  ///< semitones

    std::array<double, 8> depthOctaves{};
    std::array<double, 8> phase{}; ///< 0 <= phase < 1
    std::array<double, 8> increment{};

private:
    /// The phases the rest began with and ended with, while a replay runs.
    std::array<double, 8> restStartPhase{}, restEndPhase{};
    bool replaying = false;

    void computeIncrement(int v);
    /// Cycles per second of the synchronised rate per unit of Offset at the last tempo seen.
    double syncedHertzPerOffset() const;
    /// Every frame's pitch of every voice, with the increments and depths in place or, when
    /// `rows` are given, each frame's own from its rate, offset and depth.
    template <int N>
    void modulatePitch(RenderBlock& b, const double (*rateRows)[8], const double (*offsetRows)[8],
                       const double (*depthRows)[8]);
};

extern template void VibratoModuleKernel::renderBlock<1>(MIDIMessageVector&, LaneVoiceState&,
                                                         RenderBlock&);
extern template void VibratoModuleKernel::renderBlock<2>(MIDIMessageVector&, LaneVoiceState&,
                                                         RenderBlock&);
extern template void VibratoModuleKernel::renderBlock<4>(MIDIMessageVector&, LaneVoiceState&,
                                                         RenderBlock&);
extern template void VibratoModuleKernel::renderBlock<8>(MIDIMessageVector&, LaneVoiceState&,
                                                         RenderBlock&);

} // namespace vemo
