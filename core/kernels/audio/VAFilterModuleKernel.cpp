#include "core/kernels/audio/VAFilterModuleKernel.h"

#include "core/engine/ModuleFactories.h"

#include <algorithm>
#include <bit>
#include <cmath>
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
    settleStale = true;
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
    if (changed != 0 || cutoffUpdate == U::varying || resonanceUpdate == U::varying ||
        driveUpdate == U::varying)
        settleStale = true;
    if (!enabled) return;

    if (straightSteps) [[unlikely]] {
        auto rows = [](U update, const Rows& r,
                       const std::array<double, 8>& now) -> const double(*)[8] {
            return update == U::varying ? reinterpret_cast<const double(*)[8]>(r.data())
                                        : reinterpret_cast<const double(*)[8]>(&now);
        };
        runStraight<N>(b, rows(cutoffUpdate, cutoffRows, frequency),
                       rows(resonanceUpdate, resonanceRows, resonance),
                       rows(driveUpdate, driveRows, drive));
        return;
    }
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

    prepareCoefficients<N>();
    runDesign<N, false>(b, nullptr, nullptr, nullptr);
}

template <int N> void VAFilterModuleKernel::prepareCoefficients() {
    // A swept cutoff changes only the normaliser; the feedback terms otherwise wait for
    // resonance or drive.
    bool normalizerDirty = false;
    if (coefficientsDirty) {
        computeCoefficients<N>();
        coefficientsDirty = false;
        normalizerDirty = true;
    }
    if (useLadder && (feedbackDirty || normalizerDirty)) {
        for (int v = 0; v < N; ++v) {
            const vafilter::LadderFeedback<double> t =
                vafilter::ladderFeedback(resonance[v], drive[v], ladderG4[v]);
            ladderQ[v] = t.q;
            ladderP[v] = t.p;
        }
        feedbackDirty = false;
    }
}

namespace {

template <std::size_t D> using Square = std::array<std::array<double, D>, D>;

template <std::size_t D> Square<D> product(const Square<D>& x, const Square<D>& y) {
    Square<D> z{};
    for (std::size_t i = 0; i < D; ++i)
        for (std::size_t k = 0; k < D; ++k)
            for (std::size_t j = 0; j < D; ++j) z[i][j] += x[i][k] * y[k][j];
    return z;
}

/// The largest sum of magnitudes along a row: the most any state can grow by, relative to the
/// largest state the step starts from.
template <std::size_t D> double rowNorm(const Square<D>& x) {
    double largest = 0.0;
    for (const auto& row : x) {
        double sum = 0.0;
        for (double e : row) sum += std::fabs(e);
        largest = std::fmax(largest, sum);
    }
    return largest;
}

/// The fewest steps of the state map `a` after which its power is below `bound`
/// (limit + 1 when it is not by `limit` steps): found bit by bit from the squares of `a`.
template <std::size_t D> int64_t framesToSettle(const Square<D>& a, double bound, int64_t limit) {
    constexpr int levels = 16;
    Square<D> powers[levels];
    powers[0] = a;
    int top = 0;
    while (top + 1 < levels && (int64_t{1} << (top + 1)) <= limit) {
        powers[top + 1] = product(powers[top], powers[top]);
        ++top;
    }
    Square<D> reached{};
    for (std::size_t i = 0; i < D; ++i) reached[i][i] = 1.0;
    int64_t frames = 0;
    for (int j = top; j >= 0; --j) {
        if (frames + (int64_t{1} << j) > limit) continue;
        const Square<D> next = product(reached, powers[j]);
        if (!(rowNorm(next) <= bound)) {
            reached = next;
            frames += int64_t{1} << j;
        }
    }
    // One step past the last power above the bound; a power that rises again refuses it.
    if (frames >= limit || !(rowNorm(product(reached, a)) <= bound)) return limit + 1;
    return frames + 1;
}

} // namespace

int64_t VAFilterModuleKernel::settleFrames() {
    if (!settleStale) return settleCache;
    const int n = laneVoices();
    forVoiceCount(n, [&]<int N>() { prepareCoefficients<N>(); });
    int64_t frames = 0;
    for (int v = 0; v < n; ++v) {
        int64_t f;
        if (useLadder) {
            // Column j: the step from state j alone, no input.
            Square<4> a{};
            for (int j = 0; j < 4; ++j) {
                double s[4] = {};
                s[j] = 1.0;
                const double t1 = ladderG[v] * s[0] + s[1];
                const double t2 = ladderG[v] * t1 + s[2];
                const double t3 =
                    (ladderG3[v] * s[0] + ladderG2[v] * s[1]) + (ladderG[v] * s[2] + s[3]);
                const double u = -ladderQ[v] * t3;
                a[0][j] = ladderA[v] * u + ladderC[v] * s[0];
                a[1][j] = ladderB1[v] * u + (ladderA[v] * s[0] + ladderC[v] * s[1]);
                a[2][j] = ladderB2[v] * u + (ladderA[v] * t1 + ladderC[v] * s[2]);
                a[3][j] = ladderB3[v] * u + (ladderA[v] * t2 + ladderC[v] * s[3]);
            }
            f = framesToSettle<4>(a, restSettling, maxReplayFrames);
        } else {
            const Square<2> a{{{svfA11[v], svfA12[v]}, {svfA21[v], svfA22[v]}}};
            f = framesToSettle<2>(a, restSettling, maxReplayFrames);
        }
        frames = std::max(frames, f);
        if (frames > maxReplayFrames) break;
    }
    settleCache = frames;
    settleStale = false;
    return frames;
}

void VAFilterModuleKernel::beginReplay(int64_t, bool wholeRest, bool measuring) {
    if (wholeRest || measuring || !enabled) return;
    // The replay starts inside the rest: from silence, which it forgets as the real start.
    if (useLadder) {
        for (auto& channel : ladderState)
            for (auto& stage : channel) stage.fill(0.0);
        ladderStatesAlike = true;
    } else {
        for (auto& channel : ic1) channel.fill(0.0);
        for (auto& channel : ic2) channel.fill(0.0);
        stateVariableStatesAlike = true;
    }
}

void VAFilterModuleKernel::replayRest(RenderBlock& b) {
    if (!enabled) return;
    forVoiceCount(laneVoices(), [&]<int N>() {
        prepareCoefficients<N>();
        runDesign<N, false>(b, nullptr, nullptr, nullptr);
    });
}

template <int N>
void VAFilterModuleKernel::runStraight(RenderBlock& b, const double (*cutoff)[8],
                                       const double (*resonanceRows)[8],
                                       const double (*driveRows)[8]) {
    using T = VAFilterModuleParameterTypeItem;
    const auto rowOrNow = [](const double(*rows)[8], const std::array<double, 8>& now, int f) {
        return rows == reinterpret_cast<const double(*)[8]>(&now) ? now.data() : rows[f];
    };
    const RenderBlock::Rows io[2] = {b.left, b.right};
    for (int f = 0; f < b.frames; ++f) {
        const double* fc = rowOrNow(cutoff, frequency, f);
        const double* res = rowOrNow(resonanceRows, resonance, f);
        const double* dr = rowOrNow(driveRows, drive, f);
        for (int v = 0; v < N; ++v) {
            const double g = vafilter::gainOf(fc[v], sampleRate);
            for (int ch = left; ch <= right; ++ch) {
                double& sample = io[ch][f][v];
                const double x = sample;
                if (useLadder) {
                    auto& S = ladderState[ch];
                    const double G = g / (1.0 + g);
                    const double c = (1.0 - g) / (1.0 + g);
                    const double k = 4.0 * res[v];
                    const double sum =
                        G * G * G * S[0][v] + G * G * S[1][v] + G * S[2][v] + S[3][v];
                    const double u = (x * (1.0 + k * dr[v]) - k * sum) / (1.0 + k * G * G * G * G);
                    double y[4];
                    double in = u;
                    for (int i = 0; i < 4; ++i) {
                        y[i] = G * in + S[i][v];
                        S[i][v] = G * in + c * y[i];
                        in = y[i];
                    }
                    switch (static_cast<T>(type)) {
                    case T::lowPass12A:
                        sample = y[1];
                        break;
                    case T::lowPass24A:
                        sample = y[3];
                        break;
                    case T::bandPass12A:
                        sample = 2.0 * (y[0] - y[1]);
                        break;
                    case T::bandPass24A:
                        sample = 4.0 * y[1] - 8.0 * y[2] + 4.0 * y[3];
                        break;
                    case T::highPass12A:
                        sample = u - 2.0 * y[0] + y[1];
                        break;
                    default:
                        sample = u - 4.0 * y[0] + 6.0 * y[1] - 4.0 * y[2] + y[3];
                        break;
                    }
                } else {
                    const double k = vafilter::stateVariableDamping(res[v]);
                    const double gk = g + k;
                    const double a1 = 1.0 / (1.0 + g * gk);
                    const double hp = a1 * (x - gk * ic1[ch][v] - ic2[ch][v]);
                    const double bp = ic1[ch][v] + g * hp;
                    const double lp = ic2[ch][v] + g * bp;
                    ic1[ch][v] = bp + g * hp;
                    ic2[ch][v] = lp + g * bp;
                    switch (static_cast<T>(type)) {
                    case T::lowPass12B:
                        sample = lp;
                        break;
                    case T::bandPass12B:
                        sample = bp;
                        break;
                    case T::highPass12B:
                        sample = hp;
                        break;
                    default:
                        sample = 0.5 * (hp + lp);
                        break;
                    }
                }
            }
        }
    }
    b.channelsAlike = false;
    ladderStatesAlike = false;
    stateVariableStatesAlike = false;
    // The faster forms take their coefficients afresh when they run again.
    gainCutoff.fill(std::numeric_limits<double>::quiet_NaN());
    coefficientsDirty = true;
    feedbackDirty = true;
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

/// Whether rows 0 ... frames - 1 each hold one value in all N voices, bit for bit.
template <int N>
[[gnu::always_inline]] inline bool voicesAlikeInRows(const double (*rows)[8], int frames) {
    uint64_t differ = 0;
    for (int f = 0; f < frames; ++f) {
        const auto first = std::bit_cast<uint64_t>(rows[f][0]);
        for (int v = 1; v < N; ++v) differ |= std::bit_cast<uint64_t>(rows[f][v]) ^ first;
    }
    return differ == 0;
}

/// Frames f ... f + 3 of voice 0 of per-frame rows (0 past the block's end) as one vector.
[[gnu::always_inline]] inline double4 framesOf(const double (*rows)[8], int f, int frames) {
    double4 x{};
    for (int i = 0; i < 4; ++i)
        if (f + i < frames) x[i] = rows[f + i][0];
    return x;
}

/// Padded to whole vectors of four frames.
using FrameValues = std::array<double, RenderBlock::maxFrames>;

} // namespace

/// Both channels of every voice, the voices of a channel side by side on vector lanes. With
/// the channels alike (a mono source and equal states) only the left one is computed. Cloned
/// for AVX: four voices per instruction; no fused multiply-add, so each operation rounds
/// exactly as in the default clone.
template <int N, bool Moving, VAFilterModuleParameterTypeItem Output>
void VAFilterModuleKernel::runLadder(RenderBlock& b, const double (*cutoff)[8],
                                     const double (*resonanceRows)[8],
                                     const double (*driveRows)[8]) {
    if (b.channelsAlike && ladderStatesAlike) {
        runLadderChannels<N, Moving, Output, 1>(b, cutoff, resonanceRows, driveRows);
        // The right channel's states follow the left's wherever only the left one ran.
        ladderState[right] = ladderState[left];
    } else {
        runLadderChannels<N, Moving, Output, 2>(b, cutoff, resonanceRows, driveRows);
        ladderStatesAlike =
            std::memcmp(&ladderState[left], &ladderState[right], sizeof ladderState[left]) == 0;
    }
}

/// The ladder over `Channels` channels (1: the left one, copied into the right), its states and
/// coefficients held in locals from frame to frame.
///
/// The step is the ladder's own, expanded: with the sums T1 = G S0 + S1, T2 = G T1 + S2 and
/// T3 = G^3 S0 + G^2 S1 + G S2 + S3 of the old states, the input u = p x - q T3, the stage
/// outputs y_i = G^(i+1) u + T_i (T0 = S0) and the new states S_i' = b_i u + (a T_(i-1) + c S_i)
/// (S0' = a u + c S0). Each new state waits on the old ones through T3, u and one product and
/// sum: seven operations instead of the eighteen of the stage-by-stage step and its division.
template <int N, bool Moving, VAFilterModuleParameterTypeItem Output, int Channels>
VEMO_AVX_CLONES void VAFilterModuleKernel::runLadderChannels(RenderBlock& b,
                                                             const double (*cutoff)[8],
                                                             const double (*resonanceRows)[8],
                                                             const double (*driveRows)[8]) {
    using T = VAFilterModuleParameterTypeItem;
    using V = VoicesOf<N>;
    constexpr int W = voiceWidth<N>;
    constexpr int K = N / W;
    const bool perFrameCutoff =
        Moving && cutoff != reinterpret_cast<const double(*)[8]>(&frequency);
    const bool perFrameResonance =
        Moving && resonanceRows != reinterpret_cast<const double(*)[8]>(&resonance);
    const bool perFrameDrive = Moving && driveRows != reinterpret_cast<const double(*)[8]>(&drive);
    const int frames = b.frames;
    const RenderBlock::Rows rows[2] = {b.left, b.right};
    const double rate = sampleRate;
    V G[K], G2[K], G3[K], G4[K], c[K], a[K], b1[K], b2[K], b3[K], q[K], p[K], g[K], hz[K];
    V S[Channels][4][K];
    // Voices that share one cutoff at every frame (an envelope in step in every voice, one
    // modulator for all) take the cutoff's terms four frames to a vector.
    const bool framesAlike = perFrameCutoff && voicesAlikeInRows<N>(cutoff, frames);
    alignas(32) FrameValues gF, GF, G2F, G3F, G4F, cF, aF, b1F, b2F, b3F;
    if (framesAlike) {
        for (int f = 0; f < frames; f += 4) {
            const double4 gv = vafilter::gainOf(framesOf(cutoff, f, frames), rate);
            const vafilter::LadderTerms<double4> t = vafilter::ladderTerms(gv);
            store4(&gF[f], gv);
            store4(&GF[f], t.G);
            store4(&G2F[f], t.G2);
            store4(&G3F[f], t.G3);
            store4(&G4F[f], t.G4);
            store4(&cF[f], t.c);
            store4(&aF[f], t.a);
            store4(&b1F[f], t.b1);
            store4(&b2F[f], t.b2);
            store4(&b3F[f], t.b3);
        }
    }
#pragma GCC unroll 4
    for (int j = 0; j < K; ++j) {
        G[j] = loadVoices<V>(&ladderG[j * W]);
        G2[j] = loadVoices<V>(&ladderG2[j * W]);
        G3[j] = loadVoices<V>(&ladderG3[j * W]);
        G4[j] = loadVoices<V>(&ladderG4[j * W]);
        c[j] = loadVoices<V>(&ladderC[j * W]);
        a[j] = loadVoices<V>(&ladderA[j * W]);
        b1[j] = loadVoices<V>(&ladderB1[j * W]);
        b2[j] = loadVoices<V>(&ladderB2[j * W]);
        b3[j] = loadVoices<V>(&ladderB3[j * W]);
        q[j] = loadVoices<V>(&ladderQ[j * W]);
        p[j] = loadVoices<V>(&ladderP[j * W]);
        g[j] = loadVoices<V>(&gain[j * W]);
        hz[j] = loadVoices<V>(&gainCutoff[j * W]);
        for (int ch = 0; ch < Channels; ++ch)
            for (int stage = 0; stage < 4; ++stage)
                S[ch][stage][j] = loadVoices<V>(&ladderState[ch][stage][j * W]);
    }
    for (int f = 0; f < frames; ++f) {
        if constexpr (Moving) {
            const double* fc = rowOf(cutoff, perFrameCutoff, f);
            const double* r = rowOf(resonanceRows, perFrameResonance, f);
            const double* d = rowOf(driveRows, perFrameDrive, f);
#pragma GCC unroll 4
            for (int j = 0; j < K; ++j) {
                if (framesAlike) {
                    g[j] = fastmath::Traits<V>::splat(gF[f]);
                    G[j] = fastmath::Traits<V>::splat(GF[f]);
                    G2[j] = fastmath::Traits<V>::splat(G2F[f]);
                    G3[j] = fastmath::Traits<V>::splat(G3F[f]);
                    G4[j] = fastmath::Traits<V>::splat(G4F[f]);
                    c[j] = fastmath::Traits<V>::splat(cF[f]);
                    a[j] = fastmath::Traits<V>::splat(aF[f]);
                    b1[j] = fastmath::Traits<V>::splat(b1F[f]);
                    b2[j] = fastmath::Traits<V>::splat(b2F[f]);
                    b3[j] = fastmath::Traits<V>::splat(b3F[f]);
                } else {
                    hz[j] = loadVoices<V>(&fc[j * W]);
                    g[j] = vafilter::gainOf(hz[j], rate);
                    const vafilter::LadderTerms<V> t = vafilter::ladderTerms(g[j]);
                    G[j] = t.G;
                    G2[j] = t.G2;
                    G3[j] = t.G3;
                    G4[j] = t.G4;
                    c[j] = t.c;
                    a[j] = t.a;
                    b1[j] = t.b1;
                    b2[j] = t.b2;
                    b3[j] = t.b3;
                }
                const vafilter::LadderFeedback<V> t = vafilter::ladderFeedback(
                    loadVoices<V>(&r[j * W]), loadVoices<V>(&d[j * W]), G4[j]);
                q[j] = t.q;
                p[j] = t.p;
            }
        }
#pragma GCC unroll 2
        for (int ch = 0; ch < Channels; ++ch) {
            double* io = rows[ch][f].data();
#pragma GCC unroll 4
            for (int j = 0; j < K; ++j) {
                const V x = loadVoices<V>(&io[j * W]);
                const V s0 = S[ch][0][j], s1 = S[ch][1][j], s2 = S[ch][2][j], s3 = S[ch][3][j];
                const V t1 = G[j] * s0 + s1;
                const V t2 = G[j] * t1 + s2;
                const V t3 = (G3[j] * s0 + G2[j] * s1) + (G[j] * s2 + s3);
                const V u = p[j] * x - q[j] * t3;
                S[ch][0][j] = a[j] * u + c[j] * s0;
                S[ch][1][j] = b1[j] * u + (a[j] * s0 + c[j] * s1);
                S[ch][2][j] = b2[j] * u + (a[j] * t1 + c[j] * s2);
                S[ch][3][j] = b3[j] * u + (a[j] * t2 + c[j] * s3);

                V y;
                if constexpr (Output == T::lowPass12A) {
                    y = G2[j] * u + t1;
                } else if constexpr (Output == T::lowPass24A) {
                    y = G4[j] * u + t3;
                } else {
                    const V y0 = G[j] * u + s0;
                    const V y1 = G2[j] * u + t1;
                    if constexpr (Output == T::bandPass12A) {
                        y = 2.0 * (y0 - y1);
                    } else if constexpr (Output == T::highPass12A) {
                        y = u - 2.0 * y0 + y1;
                    } else {
                        const V y2 = G3[j] * u + t2;
                        const V y3 = G4[j] * u + t3;
                        if constexpr (Output == T::bandPass24A)
                            y = 4.0 * y1 - 8.0 * y2 + 4.0 * y3;
                        else
                            y = u - 4.0 * y0 + 6.0 * y1 - 4.0 * y2 + y3;
                    }
                }
                storeVoices(&io[j * W], y);
                if constexpr (Channels == 1) storeVoices(&rows[right][f][j * W], y);
            }
        }
    }
#pragma GCC unroll 4
    for (int j = 0; j < K; ++j) {
        if constexpr (Moving) {
            if (framesAlike) hz[j] = loadVoices<V>(&cutoff[frames - 1][j * W]);
            storeVoices(&gain[j * W], g[j]);
            storeVoices(&gainCutoff[j * W], hz[j]);
            storeVoices(&ladderG[j * W], G[j]);
            storeVoices(&ladderG2[j * W], G2[j]);
            storeVoices(&ladderG3[j * W], G3[j]);
            storeVoices(&ladderG4[j * W], G4[j]);
            storeVoices(&ladderC[j * W], c[j]);
            storeVoices(&ladderA[j * W], a[j]);
            storeVoices(&ladderB1[j * W], b1[j]);
            storeVoices(&ladderB2[j * W], b2[j]);
            storeVoices(&ladderB3[j * W], b3[j]);
            storeVoices(&ladderQ[j * W], q[j]);
            storeVoices(&ladderP[j * W], p[j]);
        }
        for (int ch = 0; ch < Channels; ++ch)
            for (int stage = 0; stage < 4; ++stage)
                storeVoices(&ladderState[ch][stage][j * W], S[ch][stage][j]);
    }
}

template <int N, bool Moving, VAFilterModuleParameterTypeItem Output>
void VAFilterModuleKernel::runStateVariable(RenderBlock& b, const double (*cutoff)[8],
                                            const double (*resonanceRows)[8]) {
    if (b.channelsAlike && stateVariableStatesAlike) {
        runStateVariableChannels<N, Moving, Output, 1>(b, cutoff, resonanceRows);
        ic1[right] = ic1[left];
        ic2[right] = ic2[left];
    } else {
        runStateVariableChannels<N, Moving, Output, 2>(b, cutoff, resonanceRows);
        stateVariableStatesAlike = std::memcmp(&ic1[left], &ic1[right], sizeof ic1[left]) == 0 &&
                                   std::memcmp(&ic2[left], &ic2[right], sizeof ic2[left]) == 0;
    }
}

/// The state-variable filter over `Channels` channels (1: the left one, copied into the right),
/// its states and coefficients held in locals from frame to frame, stepping as the two-state
/// linear map of vafilter::StateVariableTerms.
template <int N, bool Moving, VAFilterModuleParameterTypeItem Output, int Channels>
VEMO_AVX_CLONES void
VAFilterModuleKernel::runStateVariableChannels(RenderBlock& b, const double (*cutoff)[8],
                                               const double (*resonanceRows)[8]) {
    using V = VoicesOf<N>;
    using Terms = vafilter::StateVariableTerms<V>;
    constexpr int W = voiceWidth<N>;
    constexpr int K = N / W;
    constexpr int outputType = static_cast<int>(Output);
    const bool perFrameCutoff =
        Moving && cutoff != reinterpret_cast<const double(*)[8]>(&frequency);
    const bool perFrameResonance =
        Moving && resonanceRows != reinterpret_cast<const double(*)[8]>(&resonance);
    const int frames = b.frames;
    const RenderBlock::Rows rows[2] = {b.left, b.right};
    const double rate = sampleRate;
    V g[K], hz[K];
    Terms m[K];
    V damping[K] = {};
    V s1[Channels][K], s2[Channels][K];
    // Voices that share one cutoff and one resonance at every frame (an envelope in step in
    // every voice, one modulator for all) take their coefficients four frames to a vector.
    const bool framesAlike = perFrameCutoff && voicesAlikeInRows<N>(cutoff, frames) &&
                             (perFrameResonance ? voicesAlikeInRows<N>(resonanceRows, frames)
                                                : allVoicesAlike<N>(resonance));
    alignas(32) std::array<FrameValues, 10> termsF;
    if (framesAlike) {
        for (int f = 0; f < frames; f += 4) {
            const double4 gv = vafilter::gainOf(framesOf(cutoff, f, frames), rate);
            const double4 res = perFrameResonance ? framesOf(resonanceRows, f, frames)
                                                  : fastmath::Traits<double4>::splat(resonance[0]);
            const vafilter::StateVariableTerms<double4> t =
                vafilter::stateVariableTerms(gv, vafilter::stateVariableDamping(res), outputType);
            store4(&termsF[0][f], gv);
            store4(&termsF[1][f], t.a11);
            store4(&termsF[2][f], t.a12);
            store4(&termsF[3][f], t.a21);
            store4(&termsF[4][f], t.a22);
            store4(&termsF[5][f], t.b1);
            store4(&termsF[6][f], t.b2);
            store4(&termsF[7][f], t.c1);
            store4(&termsF[8][f], t.c2);
            store4(&termsF[9][f], t.d);
        }
    }
#pragma GCC unroll 4
    for (int j = 0; j < K; ++j) {
        g[j] = loadVoices<V>(&svfG[j * W]);
        m[j] = Terms{loadVoices<V>(&svfA11[j * W]), loadVoices<V>(&svfA12[j * W]),
                     loadVoices<V>(&svfA21[j * W]), loadVoices<V>(&svfA22[j * W]),
                     loadVoices<V>(&svfB1[j * W]),  loadVoices<V>(&svfB2[j * W]),
                     loadVoices<V>(&svfC1[j * W]),  loadVoices<V>(&svfC2[j * W]),
                     loadVoices<V>(&svfD[j * W])};
        hz[j] = loadVoices<V>(&gainCutoff[j * W]);
        // The damping of a resonance that holds all block long, computed once.
        if (Moving && !perFrameResonance) {
            const V res = loadVoices<V>(&resonance[j * W]);
            damping[j] = vafilter::stateVariableDamping(res);
        }
        for (int ch = 0; ch < Channels; ++ch) {
            s1[ch][j] = loadVoices<V>(&ic1[ch][j * W]);
            s2[ch][j] = loadVoices<V>(&ic2[ch][j * W]);
        }
    }
    for (int f = 0; f < frames; ++f) {
        if constexpr (Moving) {
            const double* fc = rowOf(cutoff, perFrameCutoff, f);
            const double* r = rowOf(resonanceRows, perFrameResonance, f);
#pragma GCC unroll 4
            for (int j = 0; j < K; ++j) {
                if (framesAlike) {
                    using Tr = fastmath::Traits<V>;
                    g[j] = Tr::splat(termsF[0][f]);
                    m[j] = Terms{
                        Tr::splat(termsF[1][f]), Tr::splat(termsF[2][f]), Tr::splat(termsF[3][f]),
                        Tr::splat(termsF[4][f]), Tr::splat(termsF[5][f]), Tr::splat(termsF[6][f]),
                        Tr::splat(termsF[7][f]), Tr::splat(termsF[8][f]), Tr::splat(termsF[9][f])};
                    continue;
                }
                hz[j] = loadVoices<V>(&fc[j * W]);
                g[j] = vafilter::gainOf(hz[j], rate);
                const V k = perFrameResonance
                                ? vafilter::stateVariableDamping(loadVoices<V>(&r[j * W]))
                                : damping[j];
                m[j] = vafilter::stateVariableTerms(g[j], k, outputType);
            }
        }
#pragma GCC unroll 2
        for (int ch = 0; ch < Channels; ++ch) {
            double* io = rows[ch][f].data();
#pragma GCC unroll 4
            for (int j = 0; j < K; ++j) {
                const V x = loadVoices<V>(&io[j * W]);
                const V i1 = s1[ch][j];
                const V i2 = s2[ch][j];
                const Terms& t = m[j];
                const V n1 = (t.a11 * i1 + t.a12 * i2) + t.b1 * x;
                const V n2 = (t.a21 * i1 + t.a22 * i2) + t.b2 * x;
                s1[ch][j] = n1;
                s2[ch][j] = n2;
                // The band-pass and low-pass outputs lie half way between the old and the new
                // integrator states (ic1' = bp + g hp with bp = ic1 + g hp, and so for lp).
                V y;
                if constexpr (Output == VAFilterModuleParameterTypeItem::lowPass12B)
                    y = 0.5 * (i2 + n2);
                else if constexpr (Output == VAFilterModuleParameterTypeItem::bandPass12B)
                    y = 0.5 * (i1 + n1);
                else
                    y = (t.c1 * i1 + t.c2 * i2) + t.d * x;
                storeVoices(&io[j * W], y);
                if constexpr (Channels == 1) storeVoices(&rows[right][f][j * W], y);
            }
        }
    }
#pragma GCC unroll 4
    for (int j = 0; j < K; ++j) {
        if constexpr (Moving) {
            if (framesAlike) hz[j] = loadVoices<V>(&cutoff[frames - 1][j * W]);
            storeVoices(&gain[j * W], g[j]);
            storeVoices(&gainCutoff[j * W], hz[j]);
            storeVoices(&svfG[j * W], g[j]);
            storeVoices(&svfA11[j * W], m[j].a11);
            storeVoices(&svfA12[j * W], m[j].a12);
            storeVoices(&svfA21[j * W], m[j].a21);
            storeVoices(&svfA22[j * W], m[j].a22);
            storeVoices(&svfB1[j * W], m[j].b1);
            storeVoices(&svfB2[j * W], m[j].b2);
            storeVoices(&svfC1[j * W], m[j].c1);
            storeVoices(&svfC2[j * W], m[j].c2);
            storeVoices(&svfD[j * W], m[j].d);
        }
        for (int ch = 0; ch < Channels; ++ch) {
            storeVoices(&ic1[ch][j * W], s1[ch][j]);
            storeVoices(&ic2[ch][j * W], s2[ch][j]);
        }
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
