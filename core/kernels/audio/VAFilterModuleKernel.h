#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/engine/TargetClones.h"
#include "core/engine/VemoMath.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace vemo {

enum class VAFilterModuleParameter : std::size_t { on, type, frequency, resonance, drive, count };

/// Filter types: 0...5 run the four-stage ladder, 6...9 the state-variable filter.
enum class VAFilterModuleParameterTypeItem : int32_t {
    lowPass12A,
    lowPass24A,
    bandPass12A,
    bandPass24A,
    highPass12A,
    highPass24A,
    lowPass12B,
    bandPass12B,
    highPass12B,
    bandStop12B,
    count
};

/// Linear virtual-analog filter of every voice's stereo signal: a zero-delay-feedback ladder of
/// four trapezoidal one-pole stages (types A) or a trapezoidal state-variable filter (types B).
/// Each design keeps its state while the other one runs.
class VAFilterModuleKernel : public ModuleKernelPolymorphic<VAFilterModuleKernel> {
public:
    VAFilterModuleKernel();

    void reset() override;

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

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
    template <int N> void runLadder(LaneVoiceState& voices);
    template <int N, VAFilterModuleParameterTypeItem Output> void runLadder(LaneVoiceState& voices);
    template <int N> void runStateVariable(LaneVoiceState& voices);
    template <int N, VAFilterModuleParameterTypeItem Output>
    void runStateVariable(LaneVoiceState& voices);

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
};

template <int N>
void VAFilterModuleKernel::process(MIDIMessageVector&, LaneVoiceState& voices, double) {
    using P = VAFilterModuleParameter;
    const uint64_t changed = beginProcess<N>(voices);
    if (changed & bit(P::type)) {
        useLadder = type < firstStateVariableType;
        coefficientsDirty = true;
    }
    if (changed & bit(P::frequency)) coefficientsDirty = true;
    // The ladder's feedback terms follow resonance and drive; the state-variable damping
    // depends on resonance.
    if (changed & (bit(P::resonance) | bit(P::drive))) feedbackDirty = true;
    if ((changed & bit(P::resonance)) && !useLadder) coefficientsDirty = true;
    if (!enabled) return;

    // A swept cutoff changes only the normaliser; feedback and input gain wait for resonance
    // or drive.
    bool normalizerDirty = false;
    if (coefficientsDirty) {
        computeCoefficients<N>();
        coefficientsDirty = false;
        normalizerDirty = true;
    }
    if (useLadder && (feedbackDirty || normalizerDirty)) {
        if (feedbackDirty)
            for (int v = 0; v < N; ++v) {
                const double k = 4.0 * resonance[v];
                ladderK[v] = k;
                ladderInputGain[v] = 1.0 + k * drive[v];
            }
        for (int v = 0; v < N; ++v) ladderNormalizer[v] = 1.0 + ladderK[v] * ladderG4[v];
        feedbackDirty = false;
    }
    if (useLadder)
        runLadder<N>(voices);
    else
        runStateVariable<N>(voices);
}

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
            const double g = gain[v];
            const double G = g / (1.0 + g);
            ladderG[v] = G;
            ladderG2[v] = G * G;
            ladderG3[v] = G * G * G;
            ladderG4[v] = G * G * G * G;
            ladderC[v] = (1.0 - g) / (1.0 + g);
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
            // Exactly 1 is undamped (self-oscillation), not the 2/50 the formula would give.
            const double r = resonance[v];
            const double k = r < 1.0 ? 2.0 / (1.0 + 49.0 * r) : 0.0;
            svfG[v] = g;
            svfGK[v] = g + k;
            svfA1[v] = 1.0 / (1.0 + g * (g + k));
        }
    }
}

inline double VAFilterModuleKernel::prewarpedGain(int v) const {
    // At or above Nyquist the prewarped gain is infinite or negative and the filter blows up.
    const double cutoff = clampNum(frequency[v], 0.0, 0.49 * sampleRate);
    return tanpi(cutoff / sampleRate);
}

template <int N> void VAFilterModuleKernel::runLadder(LaneVoiceState& voices) {
    using T = VAFilterModuleParameterTypeItem;
    switch (static_cast<T>(type)) {
    case T::lowPass12A:
        return runLadder<N, T::lowPass12A>(voices);
    case T::lowPass24A:
        return runLadder<N, T::lowPass24A>(voices);
    case T::bandPass12A:
        return runLadder<N, T::bandPass12A>(voices);
    case T::bandPass24A:
        return runLadder<N, T::bandPass24A>(voices);
    case T::highPass12A:
        return runLadder<N, T::highPass12A>(voices);
    default:
        return runLadder<N, T::highPass24A>(voices);
    }
}

/// Both channels of every voice, each channel's voices side by side so the loop vectorises.
/// Processors with AVX run a clone on four voices per instruction; AVX has no fused multiply-add,
/// so each operation rounds exactly as in the two-wide default.
template <int N, VAFilterModuleParameterTypeItem Output>
VEMO_AVX_CLONES void VAFilterModuleKernel::runLadder(LaneVoiceState& voices) {
    using T = VAFilterModuleParameterTypeItem;
    for (int channel = left; channel <= right; ++channel) {
        std::array<double, 8>& io = channel == left ? voices.left : voices.right;
        std::array<std::array<double, 8>, 4>& S = ladderState[channel];
        for (int v = 0; v < N; ++v) {
            const double x = io[v];
            const double G = ladderG[v];
            const double c = ladderC[v];
            const double k = ladderK[v];
            const double sum =
                ladderG3[v] * S[0][v] + ladderG2[v] * S[1][v] + G * S[2][v] + S[3][v];
            const double u = (x * ladderInputGain[v] - k * sum) / ladderNormalizer[v];

            const double y0 = G * u + S[0][v];
            S[0][v] = G * u + c * y0;
            const double y1 = G * y0 + S[1][v];
            S[1][v] = G * y0 + c * y1;
            const double y2 = G * y1 + S[2][v];
            S[2][v] = G * y1 + c * y2;
            const double y3 = G * y2 + S[3][v];
            S[3][v] = G * y2 + c * y3;

            if constexpr (Output == T::lowPass12A)
                io[v] = y1;
            else if constexpr (Output == T::lowPass24A)
                io[v] = y3;
            else if constexpr (Output == T::bandPass12A)
                io[v] = 2.0 * (y0 - y1);
            else if constexpr (Output == T::bandPass24A)
                io[v] = 4.0 * y1 - 8.0 * y2 + 4.0 * y3;
            else if constexpr (Output == T::highPass12A)
                io[v] = u - 2.0 * y0 + y1;
            else
                io[v] = u - 4.0 * y0 + 6.0 * y1 - 4.0 * y2 + y3;
        }
    }
}

template <int N> void VAFilterModuleKernel::runStateVariable(LaneVoiceState& voices) {
    using T = VAFilterModuleParameterTypeItem;
    switch (static_cast<T>(type)) {
    case T::lowPass12B:
        return runStateVariable<N, T::lowPass12B>(voices);
    case T::bandPass12B:
        return runStateVariable<N, T::bandPass12B>(voices);
    case T::highPass12B:
        return runStateVariable<N, T::highPass12B>(voices);
    default:
        return runStateVariable<N, T::bandStop12B>(voices);
    }
}

template <int N, VAFilterModuleParameterTypeItem Output>
void VAFilterModuleKernel::runStateVariable(LaneVoiceState& voices) {
    using T = VAFilterModuleParameterTypeItem;
    for (int channel = left; channel <= right; ++channel) {
        std::array<double, 8>& io = channel == left ? voices.left : voices.right;
        std::array<double, 8>& s1 = ic1[channel];
        std::array<double, 8>& s2 = ic2[channel];
        for (int v = 0; v < N; ++v) {
            const double g = svfG[v];
            const double hp = svfA1[v] * (io[v] - svfGK[v] * s1[v] - s2[v]);
            const double bp = s1[v] + g * hp;
            const double lp = s2[v] + g * bp;
            s1[v] = bp + g * hp;
            s2[v] = lp + g * bp;
            if constexpr (Output == T::lowPass12B)
                io[v] = lp;
            else if constexpr (Output == T::bandPass12B)
                io[v] = bp;
            else if constexpr (Output == T::highPass12B)
                io[v] = hp;
            else
                io[v] = 0.5 * (hp + lp); // band-stop at half gain
        }
    }
}

} // namespace vemo
