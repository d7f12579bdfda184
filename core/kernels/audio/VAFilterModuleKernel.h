#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/engine/VemoMath.h"

#include <array>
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
    double ladderSample(int channel, int v, double x);
    double stateVariableSample(int channel, int v, double x);

    /// Prewarped integrator gain of voice v, with the cutoff kept below Nyquist.
    double prewarpedGain(int v) const;

    bool useLadder = true;
    bool coefficientsDirty = true;

    // Ladder: every stage uses the same gain G = g / (1 + g) and feedback coefficient c.
    std::array<double, 8> ladderG{}, ladderG2{}, ladderG3{}, ladderG4{}, ladderC{};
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
    // The ladder reads resonance per sample; only the state-variable damping depends on it.
    if ((changed & bit(P::resonance)) && !useLadder) coefficientsDirty = true;
    if (!enabled) return;

    if (coefficientsDirty) {
        computeCoefficients<N>();
        coefficientsDirty = false;
    }
    if (useLadder) {
        for (int v = 0; v < N; ++v) {
            voices.left[v] = ladderSample(left, v, voices.left[v]);
            voices.right[v] = ladderSample(right, v, voices.right[v]);
        }
    } else {
        for (int v = 0; v < N; ++v) {
            voices.left[v] = stateVariableSample(left, v, voices.left[v]);
            voices.right[v] = stateVariableSample(right, v, voices.right[v]);
        }
    }
}

template <int N> void VAFilterModuleKernel::computeCoefficients() {
    for (int v = 0; v < N; ++v) {
        const double g = prewarpedGain(v);
        if (useLadder) {
            const double G = g / (1.0 + g);
            ladderG[v] = G;
            ladderG2[v] = G * G;
            ladderG3[v] = G * G * G;
            ladderG4[v] = G * G * G * G;
            ladderC[v] = (1.0 - g) / (1.0 + g);
        } else {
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

inline double VAFilterModuleKernel::ladderSample(int channel, int v, double x) {
    std::array<std::array<double, 8>, 4>& S = ladderState[channel];
    const double G = ladderG[v];
    const double c = ladderC[v];
    const double k = 4.0 * resonance[v];
    const double sum = ladderG3[v] * S[0][v] + ladderG2[v] * S[1][v] + G * S[2][v] + S[3][v];
    const double u = (x * (1.0 + k * drive[v]) - k * sum) / (1.0 + k * ladderG4[v]);

    std::array<double, 4> y;
    double in = u;
    for (int i = 0; i < 4; ++i) {
        y[i] = G * in + S[i][v];
        S[i][v] = G * in + c * y[i];
        in = y[i];
    }

    switch (static_cast<VAFilterModuleParameterTypeItem>(type)) {
    case VAFilterModuleParameterTypeItem::lowPass12A:
        return y[1];
    case VAFilterModuleParameterTypeItem::lowPass24A:
        return y[3];
    case VAFilterModuleParameterTypeItem::bandPass12A:
        return 2.0 * (y[0] - y[1]);
    case VAFilterModuleParameterTypeItem::bandPass24A:
        return 4.0 * y[1] - 8.0 * y[2] + 4.0 * y[3];
    case VAFilterModuleParameterTypeItem::highPass12A:
        return u - 2.0 * y[0] + y[1];
    default:
        return u - 4.0 * y[0] + 6.0 * y[1] - 4.0 * y[2] + y[3];
    }
}

inline double VAFilterModuleKernel::stateVariableSample(int channel, int v, double x) {
    double& s1 = ic1[channel][v];
    double& s2 = ic2[channel][v];
    const double g = svfG[v];
    const double hp = svfA1[v] * (x - svfGK[v] * s1 - s2);
    const double bp = s1 + g * hp;
    const double lp = s2 + g * bp;
    s1 = bp + g * hp;
    s2 = lp + g * bp;
    switch (static_cast<VAFilterModuleParameterTypeItem>(type)) {
    case VAFilterModuleParameterTypeItem::lowPass12B:
        return lp;
    case VAFilterModuleParameterTypeItem::bandPass12B:
        return bp;
    case VAFilterModuleParameterTypeItem::highPass12B:
        return hp;
    default:
        return 0.5 * (hp + lp); // band-stop at half gain
    }
}

} // namespace vemo
