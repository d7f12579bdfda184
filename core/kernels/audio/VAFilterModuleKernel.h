#pragma once

#include "core/engine/FastMath.h"
#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/engine/TargetClones.h"
#include "core/engine/VemoMath.h"
#include "core/kernels/audio/VAFilterModuleParameters.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace vemo {

/// Linear virtual-analog filter of every voice's stereo signal: a zero-delay-feedback ladder of
/// four trapezoidal one-pole stages (types A) or a trapezoidal state-variable filter (types B).
/// Each design keeps its state while the other one runs.
class VAFilterModuleKernel : public ModuleKernelPolymorphic<VAFilterModuleKernel> {
public:
    VAFilterModuleKernel();

    void reset() override;
    /// The running design's states all zero (or the kernel off): silence in, silence out.
    bool atRest() const override;

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat) {
        processFrame<N>(midi, voices, beat);
    }
    template <int N>
    void renderBlock(MIDIMessageVector& midi, LaneVoiceState& voices, RenderBlock& b);

    int32_t type = 0;
    std::array<double, 8> frequency{}; ///< cutoff in Hz
    std::array<double, 8> resonance{}; ///< 0...1
    std::array<double, 8> drive{};     ///< 0...1, restores the ladder's passband

private:
    static constexpr int left = 0;
    static constexpr int right = 1;
    static constexpr int firstStateVariableType =
        static_cast<int>(VAFilterModuleParameterTypeItem::lowPass12B);

    template <int N> void computeCoefficients();
    /// Every frame of the block through the active design: with the coefficients in place when
    /// `moving` is false, otherwise each frame's own from its cutoff, resonance and drive rows.
    template <int N, bool Moving>
    void runDesign(RenderBlock& b, const double (*cutoff)[8], const double (*resonanceRows)[8],
                   const double (*driveRows)[8]);
    template <int N, bool Moving, VAFilterModuleParameterTypeItem Output>
    void runLadder(RenderBlock& b, const double (*cutoff)[8], const double (*resonanceRows)[8],
                   const double (*driveRows)[8]);
    template <int N, bool Moving, VAFilterModuleParameterTypeItem Output>
    void runStateVariable(RenderBlock& b, const double (*cutoff)[8],
                          const double (*resonanceRows)[8]);
    template <int N, bool Moving, VAFilterModuleParameterTypeItem Output, int Channels>
    void runLadderChannels(RenderBlock& b, const double (*cutoff)[8],
                           const double (*resonanceRows)[8], const double (*driveRows)[8]);
    template <int N, bool Moving, VAFilterModuleParameterTypeItem Output, int Channels>
    void runStateVariableChannels(RenderBlock& b, const double (*cutoff)[8],
                                  const double (*resonanceRows)[8]);

    /// Prewarped integrator gain of voice v, with the cutoff kept below Nyquist.
    double prewarpedGain(int v) const;

    bool useLadder = true;
    bool coefficientsDirty = true;

    /// Prewarped gain g per voice and the cutoff it was computed from (NaN: none yet), so the
    /// tangent runs only for voices whose cutoff moved.
    std::array<double, 8> gain{}, gainCutoff{};

    // Ladder: every stage uses the same gain G = g / (1 + g) and feedback coefficient c.
    std::array<double, 8> ladderG{}, ladderG2{}, ladderG3{}, ladderG4{}, ladderC{};
    /// Feedback k = 4 r, input gain 1 + k d and normaliser 1 + k G^4, per voice.
    std::array<double, 8> ladderK{}, ladderInputGain{}, ladderNormalizer{};
    bool feedbackDirty = true;
    std::array<std::array<std::array<double, 8>, 4>, 2> ladderState{}; ///< [channel][stage][voice]

    // State-variable filter.
    std::array<double, 8> svfG{}, svfA1{}, svfGK{};
    std::array<std::array<double, 8>, 2> ic1{}, ic2{}; ///< [channel][voice]
    /// The right channel's states equal the left's bit for bit, so a block whose channels are
    /// alike needs only the left one computed.
    bool ladderStatesAlike = true;
    bool stateVariableStatesAlike = true;
};

namespace vafilter {

// The coefficient rules, one form for one voice, a vector of voices and a vector of four frames
// whose voices share one cutoff, so that every path rounds alike.

/// The prewarped gain tan(pi fc / rate) of a cutoff kept below Nyquist (at or above it the
/// gain is infinite or negative and the filter blows up).
template <class V> [[gnu::always_inline]] inline V gainOf(V hz, double rate) {
    return tanpiFast(clampNum(hz, 0.0, 0.49 * rate) / rate);
}

/// The ladder's terms of a prewarped gain g.
template <class V> struct LadderTerms { V G, G2, G3, G4, c; };
template <class V> [[gnu::always_inline]] inline LadderTerms<V> ladderTerms(V g) {
    const V G = g / (1.0 + g);
    return {G, G * G, G * G * G, G * G * G * G, (1.0 - g) / (1.0 + g)};
}

/// The state-variable filter's damping of a resonance: exactly 1 is undamped
/// (self-oscillation), not the 2/50 the formula gives.
template <class V> [[gnu::always_inline]] inline V stateVariableDamping(V res) {
    return res < 1.0 ? 2.0 / (1.0 + 49.0 * res) : V{};
}

} // namespace vafilter

template <int N> void VAFilterModuleKernel::computeCoefficients() {
    // Tangents only for voices whose cutoff moved, and one for all when the voices share a
    // cutoff (a shared modulator, no modulation).
    const bool alike = allVoicesAlike<N>(frequency);
    if (alike) {
        bool stale = false;
        for (int v = 0; v < N; ++v)
            stale |=
                std::bit_cast<uint64_t>(gainCutoff[v]) != std::bit_cast<uint64_t>(frequency[0]);
        if (stale) {
            const double g = prewarpedGain(0);
            for (int v = 0; v < N; ++v) {
                gain[v] = g;
                gainCutoff[v] = frequency[0];
            }
        }
    } else {
        for (int v = 0; v < N; ++v) {
            if (std::bit_cast<uint64_t>(frequency[v]) == std::bit_cast<uint64_t>(gainCutoff[v]))
                continue;
            gainCutoff[v] = frequency[v];
            gain[v] = prewarpedGain(v);
        }
    }
    if (useLadder) {
        // Voices sharing a cutoff share a gain, and so every ladder coefficient: one voice's
        // divisions serve them all.
        for (int v = 0; v < (alike ? 1 : N); ++v) {
            const vafilter::LadderTerms<double> t = vafilter::ladderTerms(gain[v]);
            ladderG[v] = t.G;
            ladderG2[v] = t.G2;
            ladderG3[v] = t.G3;
            ladderG4[v] = t.G4;
            ladderC[v] = t.c;
        }
        if (alike)
            for (int v = 1; v < N; ++v) {
                ladderG[v] = ladderG[0];
                ladderG2[v] = ladderG2[0];
                ladderG3[v] = ladderG3[0];
                ladderG4[v] = ladderG4[0];
                ladderC[v] = ladderC[0];
            }
    } else {
        for (int v = 0; v < N; ++v) {
            const double g = gain[v];
            const double k = vafilter::stateVariableDamping(resonance[v]);
            svfG[v] = g;
            svfGK[v] = g + k;
            svfA1[v] = 1.0 / (1.0 + g * (g + k));
        }
    }
}

inline double VAFilterModuleKernel::prewarpedGain(int v) const {
    return vafilter::gainOf(frequency[v], sampleRate);
}

extern template void VAFilterModuleKernel::renderBlock<1>(MIDIMessageVector&, LaneVoiceState&,
                                                          RenderBlock&);
extern template void VAFilterModuleKernel::renderBlock<2>(MIDIMessageVector&, LaneVoiceState&,
                                                          RenderBlock&);
extern template void VAFilterModuleKernel::renderBlock<4>(MIDIMessageVector&, LaneVoiceState&,
                                                          RenderBlock&);
extern template void VAFilterModuleKernel::renderBlock<8>(MIDIMessageVector&, LaneVoiceState&,
                                                          RenderBlock&);

} // namespace vemo
