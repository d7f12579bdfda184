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

namespace vafilter {

// The coefficient rules, one form for one voice, a vector of voices and a vector of four frames
// whose voices share one cutoff, so that every path rounds alike.

/// The prewarped gain tan(pi fc / rate) of a cutoff kept below Nyquist (at or above it the
/// gain is infinite or negative and the filter blows up).
template <class V> [[gnu::always_inline]] inline V gainOf(V hz, double rate) {
    return tanpiFast(clampNum(hz, 0.0, 0.49 * rate) / rate);
}

/// The ladder's terms of a prewarped gain g. Every stage's step, y = G v + S and
/// S' = G v + c y, is taken as S' = a v + c S with a = (1 + c) G; b1 ... b3 carry the ladder
/// input u through the stages before it (stage i's input is G^i u plus terms of the states).
template <class V> struct LadderTerms { V G, G2, G3, G4, c, a, b1, b2, b3; };
template <class V> [[gnu::always_inline]] inline LadderTerms<V> ladderTerms(V g) {
    const V G = g / (1.0 + g);
    const V G2 = G * G;
    const V G3 = G * G * G;
    const V c = (1.0 - g) / (1.0 + g);
    const V a = (1.0 + c) * G;
    return {G, G2, G3, G * G * G * G, c, a, a * G, a * G2, a * G3};
}

/// The ladder input u = (x (1 + k d) - k sum) / (1 + k G^4), k = 4 r, taken as p x - q sum:
/// the division leaves the recurrence for the coefficients.
template <class V> struct LadderFeedback { V q, p; };
template <class V>
[[gnu::always_inline]] inline LadderFeedback<V> ladderFeedback(V res, V drive, V G4) {
    const V k = 4.0 * res;
    const V inverse = 1.0 / (1.0 + k * G4);
    return {k * inverse, (1.0 + k * drive) * inverse};
}

/// The state-variable filter's damping of a resonance: exactly 1 is undamped
/// (self-oscillation), not the 2/50 the formula gives.
template <class V> [[gnu::always_inline]] inline V stateVariableDamping(V res) {
    return res < 1.0 ? 2.0 / (1.0 + 49.0 * res) : V{};
}

/// The state-variable filter's step as the linear map it is: with hp = a1 (x - gk ic1 - ic2),
/// bp = ic1 + g hp, lp = ic2 + g bp, ic1' = bp + g hp and ic2' = lp + g bp,
///     ic1' = a11 ic1 + a12 ic2 + b1 x,   ic2' = a21 ic1 + a22 ic2 + b2 x,
///     y = c1 ic1 + c2 ic2 + d x
/// for the output of `type` (6 low-pass, 7 band-pass, 8 high-pass, else band-stop at half gain).
/// Each new state waits on the old ones through one product and two sums only.
template <class V> struct StateVariableTerms { V a11, a12, a21, a22, b1, b2, c1, c2, d; };
template <class V>
[[gnu::always_inline]] inline StateVariableTerms<V> stateVariableTerms(V g, V k, int type) {
    const V a1 = 1.0 / (1.0 + g * (g + k));
    const V h = a1 * (g + k); // hp = a1 x - h ic1 - a1 ic2
    const V e = g * h;        // bp = (1 - e) ic1 - f ic2 + f x
    const V f = g * a1;
    const V ge = g * (1.0 - e); // lp = ge ic1 + (1 - gf) ic2 + gf x
    const V gf = g * f;
    StateVariableTerms<V> t{1.0 - 2.0 * e, -2.0 * f, 2.0 * ge, 1.0 - 2.0 * gf, 2.0 * f, 2.0 * gf,
                            V{},           V{},      V{}};
    switch (type) {
    case 6:
        t.c1 = ge;
        t.c2 = 1.0 - gf;
        t.d = gf;
        break;
    case 7:
        t.c1 = 1.0 - e;
        t.c2 = -f;
        t.d = f;
        break;
    case 8:
        t.c1 = -h;
        t.c2 = -a1;
        t.d = a1;
        break;
    default:
        t.c1 = 0.5 * (ge - h);
        t.c2 = 0.5 * ((1.0 - gf) - a1);
        t.d = 0.5 * (gf + a1);
        break;
    }
    return t;
}

} // namespace vafilter

/// Linear virtual-analog filter of every voice's stereo signal: a zero-delay-feedback ladder of
/// four trapezoidal one-pole stages (types A) or a trapezoidal state-variable filter (types B).
/// Each design keeps its state while the other one runs.
class VAFilterModuleKernel : public ModuleKernelPolymorphic<VAFilterModuleKernel> {
public:
    VAFilterModuleKernel();

    void reset() override;
    /// The running design's states all zero (or the kernel off): silence in, silence out.
    bool atRest() const override;

    // Resting voices: the filter stands still and is rebuilt by replaying the latest frames
    // of the rest, as many as its slowest decay needs. An undamped filter (resonance 1) never
    // forgets where it started, and a very slow one would need too long a replay: neither
    // lets the voices rest (more than maxReplayFrames needed).
    RestRole restRole() override { return RestRole::suspends; }
    int64_t replayFramesNeeded() override { return enabled ? settleFrames() : 0; }
    void beginReplay(int64_t frames, bool wholeRest, bool measuring) override;
    void replayRest(RenderBlock& block) override;
    /// How small the powers of the step must make every state (relative to the largest one it
    /// started from) for the replay to have forgotten the start.
    static constexpr double restSettling = 1e-8;

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat) {
        processFrame<N>(midi, voices, beat);
    }
    template <int N>
    void renderBlock(MIDIMessageVector& midi, LaneVoiceState& voices, RenderBlock& b);

    /// Test hook: every filter renders with the step exactly as written (stage by stage, the
    /// ladder's division in the recurrence), the reference that the faster forms of the
    /// recurrence are held to. Render thread only between renders.
    static void setStraightStepsForTesting(bool on) { straightSteps = on; }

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
    /// The coefficients of the current values in place, as a block with no moving values
    /// needs them.
    template <int N> void prepareCoefficients();
    /// Frames after which the powers of the active design's step are below restSettling in
    /// every voice (maxReplayFrames + 1 when they never get there), cached until the
    /// coefficients change.
    int64_t settleFrames();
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

    /// The test reference: every frame of every voice through the step as written.
    template <int N>
    void runStraight(RenderBlock& b, const double (*cutoff)[8], const double (*resonanceRows)[8],
                     const double (*driveRows)[8]);
    static inline bool straightSteps = false;

    /// Prewarped integrator gain of voice v, with the cutoff kept below Nyquist.
    double prewarpedGain(int v) const;
    void setLadderTerms(int v, const vafilter::LadderTerms<double>& t);
    void setStateVariableTerms(int v, double g, const vafilter::StateVariableTerms<double>& t);

    bool useLadder = true;
    bool coefficientsDirty = true;
    int64_t settleCache = 0;
    bool settleStale = true;

    /// Prewarped gain g per voice and the cutoff it was computed from (NaN: none yet), so the
    /// tangent runs only for voices whose cutoff moved.
    std::array<double, 8> gain{}, gainCutoff{};

    // Ladder: every stage uses the same gain G = g / (1 + g) and feedback coefficient c; the
    // step runs in the expanded form of vafilter::LadderTerms and vafilter::LadderFeedback.
    std::array<double, 8> ladderG{}, ladderG2{}, ladderG3{}, ladderG4{}, ladderC{};
    std::array<double, 8> ladderA{}, ladderB1{}, ladderB2{}, ladderB3{};
    /// k / (1 + k G^4) and (1 + k d) / (1 + k G^4), per voice.
    std::array<double, 8> ladderQ{}, ladderP{};
    bool feedbackDirty = true;
    std::array<std::array<std::array<double, 8>, 4>, 2> ladderState{}; ///< [channel][stage][voice]

    // State-variable filter: the gain of the cutoff, and the step as a two-state linear map
    // (vafilter::StateVariableTerms, for the active type's output).
    std::array<double, 8> svfG{}, svfA11{}, svfA12{}, svfA21{}, svfA22{}, svfB1{}, svfB2{};
    std::array<double, 8> svfC1{}, svfC2{}, svfD{};
    std::array<std::array<double, 8>, 2> ic1{}, ic2{}; ///< [channel][voice]
    /// The right channel's states equal the left's bit for bit, so a block whose channels are
    /// alike needs only the left one computed.
    bool ladderStatesAlike = true;
    bool stateVariableStatesAlike = true;
};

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
        const vafilter::LadderTerms<double> first = vafilter::ladderTerms(gain[0]);
        for (int v = 0; v < N; ++v)
            setLadderTerms(v, alike || v == 0 ? first : vafilter::ladderTerms(gain[v]));
    } else {
        for (int v = 0; v < N; ++v)
            setStateVariableTerms(v, gain[v],
                                  vafilter::stateVariableTerms(
                                      gain[v], vafilter::stateVariableDamping(resonance[v]), type));
    }
}

inline void VAFilterModuleKernel::setLadderTerms(int v, const vafilter::LadderTerms<double>& t) {
    ladderG[v] = t.G;
    ladderG2[v] = t.G2;
    ladderG3[v] = t.G3;
    ladderG4[v] = t.G4;
    ladderC[v] = t.c;
    ladderA[v] = t.a;
    ladderB1[v] = t.b1;
    ladderB2[v] = t.b2;
    ladderB3[v] = t.b3;
}

inline void
VAFilterModuleKernel::setStateVariableTerms(int v, double g,
                                            const vafilter::StateVariableTerms<double>& t) {
    svfG[v] = g;
    svfA11[v] = t.a11;
    svfA12[v] = t.a12;
    svfA21[v] = t.a21;
    svfA22[v] = t.a22;
    svfB1[v] = t.b1;
    svfB2[v] = t.b2;
    svfC1[v] = t.c1;
    svfC2[v] = t.c2;
    svfD[v] = t.d;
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
