#include "core/kernels/audio/VAFilterModuleKernel.h"

#include "core/engine/ModuleFactories.h"

#include <cstring>
#include <limits>

namespace vemo {

namespace {
constexpr double minimumCutoff = 19.5;
constexpr double maximumCutoff = 19968.0; // ten octaves above the minimum
} // namespace

VAFilterModuleKernel::VAFilterModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(VAFilterModuleParameter::count), false) {
    using P = VAFilterModuleParameter;
    parameter(P::on).bindBool(enabled);
    parameter(P::type).bindInt(type,
                               static_cast<int32_t>(VAFilterModuleParameterTypeItem::count) - 1);
    parameter(P::frequency)
        .bindPerVoice(frequency, ParameterScalingCurve::logarithmic, true, minimumCutoff,
                      maximumCutoff, maximumCutoff);
    parameter(P::resonance)
        .bindPerVoice(resonance, ParameterScalingCurve::linear, true, 0.0, 1.0, 0.0);
    parameter(P::drive).bindPerVoice(drive, ParameterScalingCurve::linear, true, 0.0, 1.0, 0.0);
    gainCutoff.fill(std::numeric_limits<double>::quiet_NaN());
}

void VAFilterModuleKernel::reset() {
    for (auto& channel : ladderState)
        for (auto& stage : channel) stage.fill(0.0);
    for (auto& channel : ic1) channel.fill(0.0);
    for (auto& channel : ic2) channel.fill(0.0);
    ladderStatesAlike = true;
    stateVariableStatesAlike = true;
    // The sample rate may have changed: every tangent is computed afresh.
    gainCutoff.fill(std::numeric_limits<double>::quiet_NaN());
    coefficientsDirty = true;
    feedbackDirty = true;
}

bool VAFilterModuleKernel::atRest() const {
    // A linear filter: with zero states and zero input every output and next state is zero.
    // Off, it passes its input and its states stand still.
    if (!enabled) return true;
    const int n = laneVoices();
    for (int c = left; c <= right; ++c) {
        if (useLadder) {
            for (const auto& stage : ladderState[c])
                if (!allZero(stage.data(), n)) return false;
        } else if (!allZero(ic1[c].data(), n) || !allZero(ic2[c].data(), n)) {
            return false;
        }
    }
    return true;
}

template <int N>
void VAFilterModuleKernel::renderBlock(MIDIMessageVector& midi, LaneVoiceState& voices,
                                       RenderBlock& b) {
    using P = VAFilterModuleParameter;
    // Cutoff, resonance and drive may move within a block (a modulated cutoff moves every
    // frame); On and Type moving within one render it frame by frame.
    constexpr uint64_t moving = bit(P::frequency) | bit(P::resonance) | bit(P::drive);
    if (renderFrameByFrame<N>(midi, voices, b, moving)) return;
    uint64_t changed = beginBlock<N>(voices, b, moving);
    using Rows = std::array<std::array<double, 8>, RenderBlock::maxFrames>;
    Rows cutoffRows, resonanceRows, driveRows;
    bool c;
    using U = KernelParameter::BlockUpdate;
    const U cutoffUpdate =
        parameter(P::frequency).updateBlock<N>(b, currentVoice, cutoffRows.data(), c);
    if (c) changed |= bit(P::frequency);
    const U resonanceUpdate =
        parameter(P::resonance).updateBlock<N>(b, currentVoice, resonanceRows.data(), c);
    if (c) changed |= bit(P::resonance);
    const U driveUpdate = parameter(P::drive).updateBlock<N>(b, currentVoice, driveRows.data(), c);
    if (c) changed |= bit(P::drive);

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

    if (cutoffUpdate == U::varying || resonanceUpdate == U::varying || driveUpdate == U::varying) {
        // Each frame computes the coefficients of its own values: the same numbers the frames
        // would compute one by one, since every coefficient follows from the values alone.
        auto rows = [](U update, const Rows& r,
                       const std::array<double, 8>& now) -> const double(*)[8] {
            return update == U::varying ? reinterpret_cast<const double(*)[8]>(r.data())
                                        : reinterpret_cast<const double(*)[8]>(&now);
        };
        runDesign<N, true>(b, rows(cutoffUpdate, cutoffRows, frequency),
                           rows(resonanceUpdate, resonanceRows, resonance),
                           rows(driveUpdate, driveRows, drive));
        coefficientsDirty = false;
        if (useLadder) feedbackDirty = false;
        return;
    }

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
    runDesign<N, false>(b, nullptr, nullptr, nullptr);
}

template <int N, bool Moving>
void VAFilterModuleKernel::runDesign(RenderBlock& b, const double (*cutoff)[8],
                                     const double (*resonanceRows)[8],
                                     const double (*driveRows)[8]) {
    using T = VAFilterModuleParameterTypeItem;
    switch (static_cast<T>(type)) {
    case T::lowPass12A:
        return runLadder<N, Moving, T::lowPass12A>(b, cutoff, resonanceRows, driveRows);
    case T::lowPass24A:
        return runLadder<N, Moving, T::lowPass24A>(b, cutoff, resonanceRows, driveRows);
    case T::bandPass12A:
        return runLadder<N, Moving, T::bandPass12A>(b, cutoff, resonanceRows, driveRows);
    case T::bandPass24A:
        return runLadder<N, Moving, T::bandPass24A>(b, cutoff, resonanceRows, driveRows);
    case T::highPass12A:
        return runLadder<N, Moving, T::highPass12A>(b, cutoff, resonanceRows, driveRows);
    case T::highPass24A:
        return runLadder<N, Moving, T::highPass24A>(b, cutoff, resonanceRows, driveRows);
    case T::lowPass12B:
        return runStateVariable<N, Moving, T::lowPass12B>(b, cutoff, resonanceRows);
    case T::bandPass12B:
        return runStateVariable<N, Moving, T::bandPass12B>(b, cutoff, resonanceRows);
    case T::highPass12B:
        return runStateVariable<N, Moving, T::highPass12B>(b, cutoff, resonanceRows);
    default:
        // An item beyond the list runs the design it selects without an output of its own.
        return useLadder ? runLadder<N, Moving, T::highPass24A>(b, cutoff, resonanceRows, driveRows)
                         : runStateVariable<N, Moving, T::bandStop12B>(b, cutoff, resonanceRows);
    }
}

namespace {

/// Row f of a per-frame buffer, or the one row of values that hold all block long.
inline const double* rowOf(const double (*rows)[8], bool perFrame, int f) {
    return perFrame ? rows[f] : rows[0];
}

} // namespace

/// Both channels of every voice, the voices of a channel side by side on vector lanes. With
/// the channels alike (a mono source and equal states) only the left one is computed. Cloned
/// for AVX: four voices per instruction; no fused multiply-add, so each operation rounds
/// exactly as in the default clone.
template <int N, bool Moving, VAFilterModuleParameterTypeItem Output>
VEMO_AVX_CLONES void VAFilterModuleKernel::runLadder(RenderBlock& b, const double (*cutoff)[8],
                                                     const double (*resonanceRows)[8],
                                                     const double (*driveRows)[8]) {
    using T = VAFilterModuleParameterTypeItem;
    using V = VoicesOf<N>;
    constexpr int W = voiceWidth<N>;
    const bool alike = b.channelsAlike && ladderStatesAlike;
    const bool perFrameCutoff =
        Moving && cutoff != reinterpret_cast<const double(*)[8]>(&frequency);
    const bool perFrameResonance =
        Moving && resonanceRows != reinterpret_cast<const double(*)[8]>(&resonance);
    const bool perFrameDrive = Moving && driveRows != reinterpret_cast<const double(*)[8]>(&drive);
    for (int f = 0; f < b.frames; ++f) {
        if constexpr (Moving) {
            const double* fc = rowOf(cutoff, perFrameCutoff, f);
            const double* r = rowOf(resonanceRows, perFrameResonance, f);
            const double* d = rowOf(driveRows, perFrameDrive, f);
            for (int v = 0; v < N; v += W) {
                const V hz = loadVoices<V>(&fc[v]);
                const V g = tanpiFast(clampNum(hz, 0.0, 0.49 * sampleRate) / sampleRate);
                const V G = g / (1.0 + g);
                const V k = 4.0 * loadVoices<V>(&r[v]);
                storeVoices(&gain[v], g);
                storeVoices(&gainCutoff[v], hz);
                storeVoices(&ladderG[v], G);
                storeVoices(&ladderG2[v], G * G);
                storeVoices(&ladderG3[v], G * G * G);
                const V G4 = G * G * G * G;
                storeVoices(&ladderG4[v], G4);
                storeVoices(&ladderC[v], (1.0 - g) / (1.0 + g));
                storeVoices(&ladderK[v], k);
                storeVoices(&ladderInputGain[v], 1.0 + k * loadVoices<V>(&d[v]));
                storeVoices(&ladderNormalizer[v], 1.0 + k * G4);
            }
        }
        for (int channel = left; channel <= (alike ? left : right); ++channel) {
            double* io = (channel == left ? b.left : b.right)[f].data();
            std::array<std::array<double, 8>, 4>& S = ladderState[channel];
            for (int v = 0; v < N; v += W) {
                const V x = loadVoices<V>(&io[v]);
                const V G = loadVoices<V>(&ladderG[v]);
                const V c = loadVoices<V>(&ladderC[v]);
                const V k = loadVoices<V>(&ladderK[v]);
                const V s0 = loadVoices<V>(&S[0][v]);
                const V s1 = loadVoices<V>(&S[1][v]);
                const V s2 = loadVoices<V>(&S[2][v]);
                const V s3 = loadVoices<V>(&S[3][v]);
                const V sum = loadVoices<V>(&ladderG3[v]) * s0 + loadVoices<V>(&ladderG2[v]) * s1 +
                              G * s2 + s3;
                const V u = (x * loadVoices<V>(&ladderInputGain[v]) - k * sum) /
                            loadVoices<V>(&ladderNormalizer[v]);
                const V y0 = G * u + s0;
                storeVoices(&S[0][v], G * u + c * y0);
                const V y1 = G * y0 + s1;
                storeVoices(&S[1][v], G * y0 + c * y1);
                const V y2 = G * y1 + s2;
                storeVoices(&S[2][v], G * y1 + c * y2);
                const V y3 = G * y2 + s3;
                storeVoices(&S[3][v], G * y2 + c * y3);

                V y;
                if constexpr (Output == T::lowPass12A)
                    y = y1;
                else if constexpr (Output == T::lowPass24A)
                    y = y3;
                else if constexpr (Output == T::bandPass12A)
                    y = 2.0 * (y0 - y1);
                else if constexpr (Output == T::bandPass24A)
                    y = 4.0 * y1 - 8.0 * y2 + 4.0 * y3;
                else if constexpr (Output == T::highPass12A)
                    y = u - 2.0 * y0 + y1;
                else
                    y = u - 4.0 * y0 + 6.0 * y1 - 4.0 * y2 + y3;
                storeVoices(&io[v], y);
            }
        }
        if (alike)
            for (int v = 0; v < N; ++v) b.right[f][v] = b.left[f][v];
    }
    // The right channel's states follow the left's wherever only the left one ran.
    if (alike)
        ladderState[right] = ladderState[left];
    else
        ladderStatesAlike =
            std::memcmp(&ladderState[left], &ladderState[right], sizeof ladderState[left]) == 0;
}

template <int N, bool Moving, VAFilterModuleParameterTypeItem Output>
VEMO_AVX_CLONES void VAFilterModuleKernel::runStateVariable(RenderBlock& b,
                                                            const double (*cutoff)[8],
                                                            const double (*resonanceRows)[8]) {
    using T = VAFilterModuleParameterTypeItem;
    using V = VoicesOf<N>;
    constexpr int W = voiceWidth<N>;
    const bool alike = b.channelsAlike && stateVariableStatesAlike;
    const bool perFrameCutoff =
        Moving && cutoff != reinterpret_cast<const double(*)[8]>(&frequency);
    const bool perFrameResonance =
        Moving && resonanceRows != reinterpret_cast<const double(*)[8]>(&resonance);
    // The damping of a resonance that holds all block long, computed once.
    std::array<double, 8> damping{};
    if (Moving && !perFrameResonance)
        for (int v = 0; v < N; v += W) {
            const V res = loadVoices<V>(&resonance[v]);
            storeVoices(&damping[v], res < 1.0 ? 2.0 / (1.0 + 49.0 * res) : V{});
        }
    for (int f = 0; f < b.frames; ++f) {
        if constexpr (Moving) {
            const double* fc = rowOf(cutoff, perFrameCutoff, f);
            const double* r = rowOf(resonanceRows, perFrameResonance, f);
            for (int v = 0; v < N; v += W) {
                const V hz = loadVoices<V>(&fc[v]);
                const V g = tanpiFast(clampNum(hz, 0.0, 0.49 * sampleRate) / sampleRate);
                // Exactly 1 is undamped (self-oscillation), not the 2/50 the formula gives.
                V k;
                if (perFrameResonance) {
                    const V res = loadVoices<V>(&r[v]);
                    k = res < 1.0 ? 2.0 / (1.0 + 49.0 * res) : V{};
                } else {
                    k = loadVoices<V>(&damping[v]);
                }
                storeVoices(&gain[v], g);
                storeVoices(&gainCutoff[v], hz);
                storeVoices(&svfG[v], g);
                storeVoices(&svfGK[v], g + k);
                storeVoices(&svfA1[v], 1.0 / (1.0 + g * (g + k)));
            }
        }
        for (int channel = left; channel <= (alike ? left : right); ++channel) {
            double* io = (channel == left ? b.left : b.right)[f].data();
            double* s1 = ic1[channel].data();
            double* s2 = ic2[channel].data();
            for (int v = 0; v < N; v += W) {
                const V g = loadVoices<V>(&svfG[v]);
                const V i1 = loadVoices<V>(&s1[v]);
                const V i2 = loadVoices<V>(&s2[v]);
                const V hp = loadVoices<V>(&svfA1[v]) *
                             (loadVoices<V>(&io[v]) - loadVoices<V>(&svfGK[v]) * i1 - i2);
                const V bp = i1 + g * hp;
                const V lp = i2 + g * bp;
                storeVoices(&s1[v], bp + g * hp);
                storeVoices(&s2[v], lp + g * bp);
                V y;
                if constexpr (Output == T::lowPass12B)
                    y = lp;
                else if constexpr (Output == T::bandPass12B)
                    y = bp;
                else if constexpr (Output == T::highPass12B)
                    y = hp;
                else
                    y = 0.5 * (hp + lp); // band-stop at half gain
                storeVoices(&io[v], y);
            }
        }
        if (alike)
            for (int v = 0; v < N; ++v) b.right[f][v] = b.left[f][v];
    }
    if (alike) {
        ic1[right] = ic1[left];
        ic2[right] = ic2[left];
    } else {
        stateVariableStatesAlike = std::memcmp(&ic1[left], &ic1[right], sizeof ic1[left]) == 0 &&
                                   std::memcmp(&ic2[left], &ic2[right], sizeof ic2[left]) == 0;
    }
}

template void VAFilterModuleKernel::renderBlock<1>(MIDIMessageVector&, LaneVoiceState&,
                                                   RenderBlock&);
template void VAFilterModuleKernel::renderBlock<2>(MIDIMessageVector&, LaneVoiceState&,
                                                   RenderBlock&);
template void VAFilterModuleKernel::renderBlock<4>(MIDIMessageVector&, LaneVoiceState&,
                                                   RenderBlock&);
template void VAFilterModuleKernel::renderBlock<8>(MIDIMessageVector&, LaneVoiceState&,
                                                   RenderBlock&);

std::unique_ptr<ModuleAdapter> makeVAFilterModuleAdapter() {
    return makeModuleAdapterFor<VAFilterModuleKernel>();
}

} // namespace vemo
