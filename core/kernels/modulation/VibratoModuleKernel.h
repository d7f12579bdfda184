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
    void beginRest() override {
        restStartPhase = phase;
        sums.nextStart = -1.0;
    }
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

    /// Harmonics of the pitch factor's cycle that a resting block's closed-form sum takes at
    /// most (see sumRestingBlock).
    static constexpr int maxHarmonics = 16;
    /// Full resting blocks whose middle phase is turned on from the last one's, before it is
    /// worked out afresh.
    static constexpr int maxTurns = 32;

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

    /// While the voices rest in step, what the oscillators take of a block is the sum of its
    /// pitch factors: worked out from the factor cycle's mean and its harmonics (a sum of
    /// cosines over evenly spaced phases has a closed form) rather than factor by factor. False
    /// where that form does not serve (no increment, depths of half an octave and more, where
    /// the factor's polynomials switch octave); the factors are written only where a module
    /// asks for them (RenderBlock::fillPitchScale).
    bool sumRestingBlock(RenderBlock& b);
    /// The mean and the harmonics' amplitudes for a depth and an increment.
    void prepareRestingSums(double depthOctaves, double increment);
    /// The harmonics' amplitudes scaled by a block's sums of unit cosines.
    void blockGains(int frames, std::array<double, maxHarmonics + 1>& gain) const;
    static void fillRestingFactors(const void* self, RenderBlock& b);
    struct RestingSums {
        double depthOctaves = -1.0; ///< what they were worked out for (never a depth's bits)
        double increment = -1.0;
        bool usable = false;
        /// The factor's mean over a cycle, less one (kept apart from the one for its digits).
        double meanLessOne = 0.0;
        double highest = 0.0; ///< above every factor
        int harmonics = 0;
        /// Harmonic k's amplitude in the factor's cycle, 2 I_k(depth ln 2).
        std::array<double, maxHarmonics + 1> amplitude{};
        /// 1 / sin(pi k increment), which scales a block's sum of harmonic k.
        std::array<double, maxHarmonics + 1> overSinStep{};
        /// The amplitudes scaled by a full block's sum of unit cosines.
        std::array<double, maxHarmonics + 1> fullGain{};
        /// A full block's sum of the harmonics as coefficients of the powers of cos x.
        std::array<double, maxHarmonics + 1> fullPowers{};
        /// The cosine and sine of a full block's turn of the phase, of the last block's middle
        /// phase (a quarter cycle back), the phase the next block starts with if the last was
        /// full (else -1), and the full blocks turned on since the middle was last worked out.
        double turnCos = 1.0, turnSin = 0.0;
        double middleCos = 1.0, middleSin = 0.0;
        double nextStart = -1.0;
        int turned = 0;
    } sums;
    PitchScaleFill restFill;
    /// The block whose factors wait to be written: its first frame's phase, increment, depth.
    double restBlockPhase = 0.0, restBlockIncrement = 0.0, restBlockDepth = 0.0;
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
