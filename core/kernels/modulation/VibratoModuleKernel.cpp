#include "core/kernels/modulation/VibratoModuleKernel.h"

#include "core/engine/ModuleFactories.h"

#include <algorithm>

namespace vemo {

namespace {
constexpr int32_t lastSyncItem = 11;
// Single-precision limits widened to double: a ratio of 1024.
constexpr double minimumRate = static_cast<double>(0.02f);
constexpr double maximumRate = static_cast<double>(20.48f);

/// The pitch factor 2^(depth sin(2 pi p)) of phases 0 <= p < 1 and depths up to 4 octaves (48
/// semitones), within 1e-8 relative of the exact value: polynomials of lower degree than the
/// general ones of FastMath.h, which serve every argument. One template for voices and frames,
/// scalar and vector, each lane rounding as the scalar form does. Phase 0 and one half give
/// exactly 1.
template <class V> [[gnu::always_inline]] inline V vibratoFactor(V p, V depthOctaves) {
    using T = fastmath::Traits<V>;
    // sin(2 pi p) = -sin(pi u) with u = 2p - 1 in -1 ... 1; sin(pi |u|) = sin(pi y) with y the
    // distance of |u| from the nearer end, 0 ... 1/2 (1 - |u| is exact).
    const V u = T::splat(2.0) * p - T::splat(1.0);
    const V a = T::fromBits(T::bits(u) & INT64_MAX);
    const V y = T::select(a > T::splat(0.5), T::splat(1.0) - a, a);
    const V y2 = y * y;
    // Taylor terms of sin(pi y) to y^13: the first omitted one stays below 7e-10. Summed in
    // pairs of pairs (Estrin's order), so that the terms do not wait on each other.
    const V y4 = y2 * y2;
    const V low = (T::splat(3.141592653589793) + T::splat(-5.16771278004997) * y2) +
                  y4 * (T::splat(2.5501640398773455) + T::splat(-0.5992645293207921) * y2);
    const V high = (T::splat(0.08214588661112823) + T::splat(-0.0073704309457143504) * y2) +
                   y4 * T::splat(0.00046630280576761255);
    V s = (low + (y4 * y4) * high) * y;
    s = T::select(u < T::splat(0.0), s, -s);
    // 2^x = 2^k e^(f ln 2) with k the nearest whole number and |f| <= 1/2: Taylor terms of e^r
    // to r^8 (the first omitted one below 2e-10 of the result). Depths beyond the parameter's
    // range are held to 64 octaves.
    const V x = fastmath::clampKeepingNaN(depthOctaves * s, -64.0, 64.0);
    const V t = x + T::splat(fastmath::roundingShifter);
    const V r = (x - (t - T::splat(fastmath::roundingShifter))) * T::splat(0.6931471805599453);
    const V r2 = r * r;
    const V r4 = r2 * r2;
    const V e = ((T::splat(1.0) + r) + r2 * (T::splat(0.5) + T::splat(1.0 / 6.0) * r)) +
                r4 * (((T::splat(1.0 / 24.0) + T::splat(1.0 / 120.0) * r) +
                       r2 * (T::splat(1.0 / 720.0) + T::splat(1.0 / 5040.0) * r)) +
                      r4 * T::splat(1.0 / 40320.0));
    return e * fastmath::powerOfTwo(t);
}

/// The phase after p (0 <= p < 1) by an increment 0 ... 1/2: the sum less its whole part, which
/// is 0 or 1.
template <class V> [[gnu::always_inline]] inline V nextPhase(V p, V increment) {
    using T = fastmath::Traits<V>;
    const V next = p + increment;
    return T::select(next >= T::splat(1.0), next - T::splat(1.0), next);
}
} // namespace

VibratoModuleKernel::VibratoModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(VibratoModuleParameter::count), false) {
    using P = VibratoModuleParameter;
    parameter(P::on).bindBool(enabled);
    parameter(P::sync).bindInt(sync, lastSyncItem);
    parameter(P::rate).bindPerVoice(rate, ParameterScalingCurve::logarithmic, true, minimumRate,
                                    maximumRate, 7.0);
    parameter(P::offset).bindPerVoice(offset, ParameterScalingCurve::logarithmic, true, 0.5, 2.0,
                                      1.0);
    parameter(P::depth).bindPerVoice(depth, ParameterScalingCurve::cubeRoot, true, 0.0, 48.0, 0.5);
    reset();
}

double VibratoModuleKernel::syncedHertzPerOffset() const {
    return lastTempo / (std::exp2(5.0 - sync) * 240.0);
}

void VibratoModuleKernel::computeIncrement(int v) {
    const double hertz = sync == 0 ? rate[v] : offset[v] * syncedHertzPerOffset();
    // A tempo that is not a positive number stops the vibrato rather than poisoning the pitch.
    increment[v] = clampNum(hertz * inverseSampleRate, 0.0, 0.5);
}

template <int N>
void VibratoModuleKernel::renderBlock(MIDIMessageVector& midi, LaneVoiceState& voices,
                                      RenderBlock& b) {
    using P = VibratoModuleParameter;
    constexpr uint64_t moving = bit(P::rate) | bit(P::offset) | bit(P::depth);
    if (renderFrameByFrame<N>(midi, voices, b, moving)) return;
    const double tempoNow = currentTempo();
    const bool tempoChanged = tempoNow != lastTempo;
    lastTempo = tempoNow;

    uint64_t changed = beginBlock<N>(voices, b, moving);
    using Rows = std::array<std::array<double, 8>, RenderBlock::maxFrames>;
    using U = KernelParameter::BlockUpdate;
    Rows rateRows, offsetRows, depthRows;
    bool c;
    const U rateUpdate = parameter(P::rate).updateBlock<N>(b, currentVoice, rateRows.data(), c);
    if (c) changed |= bit(P::rate);
    const U offsetUpdate =
        parameter(P::offset).updateBlock<N>(b, currentVoice, offsetRows.data(), c);
    if (c) changed |= bit(P::offset);
    const U depthUpdate = parameter(P::depth).updateBlock<N>(b, currentVoice, depthRows.data(), c);
    if (c) changed |= bit(P::depth);
    const bool varying =
        rateUpdate == U::varying || offsetUpdate == U::varying || depthUpdate == U::varying;

    // Increments and depths follow their values whenever one changes (also while off).
    if (tempoChanged || (changed & (bit(P::sync) | bit(P::rate) | bit(P::offset))))
        for (int v = 0; v < N; ++v) computeIncrement(v);
    if (changed & bit(P::depth))
        for (int v = 0; v < N; ++v) depthOctaves[v] = depth[v] / 12.0;
    if (!enabled) return;

    // A note that takes over a sounding voice (legato) keeps the vibrato running.
    if (b.startsStretch)
        for (const VoiceEvent& e : voices.voiceEvents)
            if (e.wasIdle && e.voice < static_cast<uint64_t>(N)) phase[e.voice] = 0.0;

    if (!varying) {
        modulatePitch<N>(b, nullptr, nullptr, nullptr);
        return;
    }
    // Every frame computes its increments and depths from its own values.
    auto rows = [](U update, const Rows& r, const std::array<double, 8>& now) {
        return update == U::varying ? reinterpret_cast<const double(*)[8]>(r.data())
                                    : reinterpret_cast<const double(*)[8]>(&now);
    };
    modulatePitch<N>(b, rows(rateUpdate, rateRows, rate), rows(offsetUpdate, offsetRows, offset),
                     rows(depthUpdate, depthRows, depth));
    // Off the loop the bound values are the last frame's, and so are these.
    for (int v = 0; v < N; ++v) computeIncrement(v);
    for (int v = 0; v < N; ++v) depthOctaves[v] = depth[v] / 12.0;
}

/// Cloned for AVX: four voices per instruction, rounding as the default clone (no fused
/// multiply-add).
template <int N>
VEMO_AVX_CLONES void VibratoModuleKernel::modulatePitch(RenderBlock& b, const double (*rateRows)[8],
                                                        const double (*offsetRows)[8],
                                                        const double (*depthRows)[8]) {
    using V = VoicesOf<N>;
    constexpr int W = voiceWidth<N>;
    const bool perFrame = rateRows != nullptr;
    const auto moves = [](const double(*rows)[8], const std::array<double, 8>& now) {
        return rows != reinterpret_cast<const double(*)[8]>(&now);
    };
    const int rateStep = perFrame && moves(rateRows, rate) ? 1 : 0;
    const int offsetStep = perFrame && moves(offsetRows, offset) ? 1 : 0;
    const int depthStep = perFrame && moves(depthRows, depth) ? 1 : 0;
    // The tempo's rate (a library exp2) only when the rows follow it.
    const double synced = perFrame && sync != 0 ? syncedHertzPerOffset() : 0.0;
    if (!perFrame && allVoicesAlike<N>(phase) && allVoicesAlike<N>(increment) &&
        allVoicesAlike<N>(depthOctaves)) {
        // Voices in step (notes struck together, or none): one factor serves them all. The
        // phases run on first; the factors of four frames then take one vector (each lane as
        // the scalar form gives it), and each frame's pitch row is its factor times the row
        // (the first row, while the pitch holds all block long).
        constexpr int F = 4;
        if (b.pitchScale != nullptr && (b.pitchSteady || b.pitchScaled)) {
            // Resting voices: the factors alone, for the block's shared pitch factor, and the
            // phases moved on whole (within units in the last place of the frame-by-frame sums).
            const double p0 = phase[0];
            const double step = increment[0];
            const double4 depthNow = double4{} + depthOctaves[0];
            const double4 lanes{0.0, 1.0, 2.0, 3.0};
            constexpr double belowOne = 0x1.fffffffffffffp-1;
            // The block's phases from its first one: below 1 but where a wrap falls (once in
            // thousands of frames), then taken back by one.
            double* scale = b.pitchScale;
            const bool scaled = b.pitchScaled;
            for (int f = 0; f < b.frames; f += 4 * F) {
                double4 x[4];
                double4 high{};
                for (int i = 0; i < 4; ++i) {
                    x[i] = p0 + (lanes + double(f + i * F)) * step;
                    high = high > x[i] ? high : x[i];
                }
                if (anyLane(high >= 1.0)) [[unlikely]]
                    for (int i = 0; i < 4; ++i)
                        x[i] = minNum(x[i] - floorFast(x[i]), double4{} + belowOne);
                // Four groups of four frames side by side: each polynomial is a chain, and
                // nothing else keeps them apart. The room holds every group of the block.
                double4 y[4];
                for (int i = 0; i < 4; ++i) y[i] = vibratoFactor(x[i], depthNow);
                for (int i = 0; i < 4; ++i) {
                    double* at = &scale[f + i * F];
                    store4(at, scaled ? load4(at) * y[i] : y[i]);
                }
            }
            // The sum and the largest of the factors, which every resting oscillator takes.
            double4 sums{}, highs{};
            int f = 0;
            for (; f + F <= b.frames; f += F) {
                const double4 x = load4(&scale[f]);
                sums += x;
                highs = highs > x ? highs : x; // a NaN stays out of it, and shows in the sum
            }
            double sum = (sums[0] + sums[1]) + (sums[2] + sums[3]);
            double highest = std::max(std::max(highs[0], highs[1]), std::max(highs[2], highs[3]));
            for (; f < b.frames; ++f) {
                sum += scale[f];
                highest = std::max(highest, scale[f]);
            }
            b.pitchScaleSum = sum;
            b.pitchScaleHighest = highest;
            b.pitchScaled = true;
            b.pitchSteady = false;
            const double x = p0 + double(b.frames) * step;
            const double end = minNum(x - floorFast(x), belowOne);
            for (int v = 0; v < N; ++v) phase[v] = end;
            return;
        }
        alignas(32) std::array<double, RenderBlock::maxFrames + 2 * F> phases;
        double p = phase[0];
        const double step = increment[0];
        // The wrap comes once in thousands of frames: a branch keeps the compare and the
        // subtraction off the chain of sums that every frame waits for.
        auto advance = [step](double q) {
            double next = q + step;
            if (next >= 1.0) [[unlikely]]
                next -= 1.0;
            return next;
        };
        int f = 0;
        for (; f + F <= b.frames; f += F) {
            phases[f] = p;
            p = advance(p);
            phases[f + 1] = p;
            p = advance(p);
            phases[f + 2] = p;
            p = advance(p);
            phases[f + 3] = p;
            p = advance(p);
        }
        for (; f < b.frames; ++f) {
            phases[f] = p;
            p = advance(p);
        }
        for (; f % (2 * F) != 0; ++f) phases[f] = 0.0;
        for (int v = 0; v < N; ++v) phase[v] = p;
        const double4 depthNow = double4{} + depthOctaves[0];
        const bool steady = b.pitchSteady;
        b.pitchSteady = false;
        V first[N / W];
        for (int v = 0; v < N; v += W) first[v / W] = loadVoices<V>(&b.pitch[0][v]);
        // Held in a local: the row stores could otherwise alias the block's field.
        std::array<double, 8>* const pitchRows = b.pitch;
        // Every factor first: the polynomials of the groups of four frames do not wait on each
        // other, and nothing between them does either.
        alignas(32) std::array<double, RenderBlock::maxFrames + F> factors;
        int g = 0;
        for (; g + 2 * F <= b.frames; g += 2 * F) {
            // Two groups side by side: each polynomial is a chain, the two chains overlap.
            const double4 a = vibratoFactor(load4(&phases[g]), depthNow);
            const double4 c = vibratoFactor(load4(&phases[g + F]), depthNow);
            store4(&factors[g], a);
            store4(&factors[g + F], c);
        }
        for (; g < b.frames; g += F)
            store4(&factors[g], vibratoFactor(load4(&phases[g]), depthNow));
        for (int f = 0; f < b.frames; ++f) {
            double* pitch = pitchRows[f].data();
            for (int v = 0; v < N; v += W) {
                const V row = steady ? first[v / W] : loadVoices<V>(&pitch[v]);
                storeVoices(&pitch[v], row * factors[f]);
            }
        }
        return;
    }
    b.spreadPitch();
    for (int f = 0; f < b.frames; ++f) {
        if (perFrame) {
            for (int v = 0; v < N; v += W) {
                const V hertz = sync == 0 ? loadVoices<V>(&rateRows[f * rateStep][v])
                                          : loadVoices<V>(&offsetRows[f * offsetStep][v]) * synced;
                storeVoices(&increment[v], clampNum(hertz * inverseSampleRate, 0.0, 0.5));
                storeVoices(&depthOctaves[v], loadVoices<V>(&depthRows[f * depthStep][v]) / 12.0);
            }
        }
        double* pitch = b.pitch[f].data();
        for (int v = 0; v < N; v += W) {
            const V p = loadVoices<V>(&phase[v]);
            const V factor = vibratoFactor(p, loadVoices<V>(&depthOctaves[v]));
            storeVoices(&pitch[v], loadVoices<V>(&pitch[v]) * factor);
            storeVoices(&phase[v], nextPhase(p, loadVoices<V>(&increment[v])));
        }
    }
}

template void VibratoModuleKernel::renderBlock<1>(MIDIMessageVector&, LaneVoiceState&,
                                                  RenderBlock&);
template void VibratoModuleKernel::renderBlock<2>(MIDIMessageVector&, LaneVoiceState&,
                                                  RenderBlock&);
template void VibratoModuleKernel::renderBlock<4>(MIDIMessageVector&, LaneVoiceState&,
                                                  RenderBlock&);
template void VibratoModuleKernel::renderBlock<8>(MIDIMessageVector&, LaneVoiceState&,
                                                  RenderBlock&);

void VibratoModuleKernel::beginReplay(int64_t frames, bool wholeRest, bool) {
    if (!replaying) restEndPhase = phase;
    replaying = true;
    if (wholeRest) {
        phase = restStartPhase;
        return;
    }
    // The phases the replayed frames began with: those the rest ended with, moved back.
    for (std::size_t v = 0; v < 8; ++v) {
        const double p = restEndPhase[v] - static_cast<double>(frames) * increment[v];
        phase[v] = std::fmin(p - std::floor(p), 0x1.fffffffffffffp-1);
    }
}

void VibratoModuleKernel::endRest() {
    if (replaying) phase = restEndPhase;
    replaying = false;
}

void VibratoModuleKernel::reset() {
    phase.fill(0.0);
    for (int v = 0; v < 8; ++v) {
        computeIncrement(v);
        depthOctaves[v] = depth[v] / 12.0;
    }
}

std::unique_ptr<ModuleAdapter> makeVibratoModuleAdapter() {
    return makeModuleAdapterFor<VibratoModuleKernel>();
}

} // namespace vemo
