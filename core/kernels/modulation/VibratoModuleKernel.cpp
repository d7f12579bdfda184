#include "core/kernels/modulation/VibratoModuleKernel.h"

#include "core/engine/ModuleFactories.h"

#include <algorithm>
#include <bit>
#include <tuple>
#include <utility>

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
constexpr double belowOne = 0x1.fffffffffffffp-1;

/// The pitch factors of a block of voices in step at rest: frame f's from the phase p0 + f step
/// (below 1 but where a wrap falls, once in thousands of frames, then taken back by one),
/// written into `scale` or, when `scaled`, multiplied onto it. Each frame's phase is within
/// units in the last place of the frame-by-frame sums. `scale` has room for maxFrames.
VEMO_AVX_CLONES void restingFactors(double* scale, int frames, bool scaled, double p0, double step,
                                    double depthOctaves) {
    constexpr int F = 4;
    const double4 depthNow = double4{} + depthOctaves;
    const double4 lanes{0.0, 1.0, 2.0, 3.0};
    for (int f = 0; f < frames; f += 4 * F) {
        double4 x[4];
        double4 high{};
        for (int i = 0; i < 4; ++i) {
            x[i] = p0 + (lanes + double(f + i * F)) * step;
            high = high > x[i] ? high : x[i];
        }
        if (anyLane(high >= 1.0)) [[unlikely]]
            for (int i = 0; i < 4; ++i) x[i] = minNum(x[i] - floorFast(x[i]), double4{} + belowOne);
        // Four groups of four frames side by side: each polynomial is a chain, and nothing
        // else keeps them apart. The room holds every group of the block.
        double4 y[4];
        for (int i = 0; i < 4; ++i) y[i] = vibratoFactor(x[i], depthNow);
        for (int i = 0; i < 4; ++i) {
            double* at = &scale[f + i * F];
            store4(at, scaled ? load4(at) * y[i] : y[i]);
        }
    }
}

/// The phase of a block's frame f from its first frame's, as restingFactors takes it.
double restingPhase(double p0, int f, double step) {
    const double x = p0 + double(f) * step;
    return minNum(x - floorFast(x), belowOne);
}

/// cos(2 pi q) and sin(2 pi q) for 0 <= q < 1, within a few units in the last place: the
/// nearest quarter turn taken out exactly, Taylor terms to x^18 on the rest (|x| <= pi / 4,
/// the first omitted term below 1e-19).
[[gnu::always_inline]] inline std::pair<double, double> turnCosSin(double q) {
    const double quarters = (4.0 * q + fastmath::roundingShifter) - fastmath::roundingShifter;
    const double x = (q - 0.25 * quarters) * (2.0 * pi);
    // Summed in pairs of pairs (Estrin's order): the terms do not wait on each other.
    const double u = x * x, u2 = u * u, u4 = u2 * u2, u8 = u4 * u4;
    const double c = ((1.0 + u * (-1.0 / 2)) + u2 * (1.0 / 24 + u * (-1.0 / 720))) +
                     u4 * ((1.0 / 40320 + u * (-1.0 / 3628800)) +
                           u2 * (1.0 / 479001600 + u * (-1.0 / 87178291200))) +
                     u8 * (1.0 / 20922789888000 + u * (-1.0 / 6402373705728000));
    const double s = x * (((1.0 + u * (-1.0 / 6)) + u2 * (1.0 / 120 + u * (-1.0 / 5040))) +
                          u4 * ((1.0 / 362880 + u * (-1.0 / 39916800)) +
                                u2 * (1.0 / 6227020800 + u * (-1.0 / 1307674368000))) +
                          u8 * (1.0 / 355687428096000));
    switch (static_cast<int>(quarters) & 3) {
    case 0:
        return {c, s};
    case 1:
        return {-s, c};
    case 2:
        return {-c, -s};
    default:
        return {s, -c};
    }
}

/// I_k(a), the modified Bessel function of the first kind, for 0 <= a <= 1/2 from its series.
double besselI(int k, double a) {
    const double half = 0.5 * a;
    double term = 1.0;
    for (int j = 1; j <= k; ++j) term *= half / j;
    double sum = term;
    for (int m = 1; m < 40 && term > 1e-20 * sum; ++m) {
        term *= half * half / (double(m) * double(m + k));
        sum += term;
    }
    return sum;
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
    restFill = {&fillRestingFactors, this};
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
    const double tempoNow = currentTempo();
    if (b.valuesSettled) {
        // Resting voices, whose lane found every value settled: no update would change one.
        if (tempoNow != lastTempo) {
            lastTempo = tempoNow;
            for (int v = 0; v < N; ++v) computeIncrement(v);
        }
        if (enabled) modulatePitch<N>(b, nullptr, nullptr, nullptr);
        return;
    }
    if (renderFrameByFrame<N>(midi, voices, b, moving)) return;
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
            if (b.pitchSteady && sumRestingBlock(b)) return;
            const double p0 = phase[0];
            const double step = increment[0];
            double* scale = b.pitchScale;
            const bool scaled = b.pitchScaled;
            // Another vibrato's factors, multiplied by these.
            if (scaled) b.fillScale();
            restingFactors(scale, b.frames, scaled, p0, step, depthOctaves[0]);
            // The sum and the largest of the factors, which every resting oscillator takes.
            double4 totals{}, highs{};
            int f = 0;
            for (; f + F <= b.frames; f += F) {
                const double4 x = load4(&scale[f]);
                totals += x;
                highs = highs > x ? highs : x; // a NaN stays out of it, and shows in the sum
            }
            double sum = (totals[0] + totals[1]) + (totals[2] + totals[3]);
            double highest = std::max(std::max(highs[0], highs[1]), std::max(highs[2], highs[3]));
            for (; f < b.frames; ++f) {
                sum += scale[f];
                highest = std::max(highest, scale[f]);
            }
            b.pitchScaleSum = sum;
            b.pitchScaleHighest = highest;
            b.pitchScaleLast = scale[b.frames - 1];
            b.pitchScaled = true;
            b.pitchSteady = false;
            const double end = restingPhase(p0, b.frames, step);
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

void VibratoModuleKernel::prepareRestingSums(double depthNow, double step) {
    sums.depthOctaves = depthNow;
    sums.increment = step;
    // The factor 2^(d sin 2 pi p) = e^(a sin 2 pi p), a = d ln 2, is
    // I_0(a) + sum of 2 I_k(a) cos(k (2 pi p - pi / 2)) over k >= 1. Within half an octave
    // the polynomials never switch octave and the factor is smooth but where the sine's halves
    // meet.
    sums.usable = step > 0.0 && depthNow >= 0.0 && depthNow < 0.5;
    if (!sums.usable) return;
    const double a = depthNow * 0.6931471805599453;
    int k = 1;
    for (; k <= maxHarmonics; ++k) {
        sums.amplitude[k] = 2.0 * besselI(k, a);
        if (sums.amplitude[k] < 1e-17) break;
    }
    sums.harmonics = std::min(k, maxHarmonics);
    // Each cosine's block sum divides by sin(pi k step): kept well away from 0.
    sums.usable = sums.amplitude[sums.harmonics] < 1e-17 && step * sums.harmonics <= 0.25;
    if (!sums.usable) return;
    // The mean is that of the factors as computed, whose polynomials differ from the exact
    // factor by up to 1e-9 and would move a long rest's phases on by their bias: the average
    // over 256 evenly spaced phases, less its part in 1 / 256^2 (from the kinks where the
    // sine's halves meet) by the average over 128 of them.
    constexpr int points = 256;
    const double4 depthNow4 = double4{} + depthNow;
    double4 even{}, odd{};
    for (int j = 0; j < points; j += 8) {
        const double4 at{double(j), double(j + 2), double(j + 4), double(j + 6)};
        even += vibratoFactor(at * (1.0 / points), depthNow4) - 1.0;
        odd += vibratoFactor((at + 1.0) * (1.0 / points), depthNow4) - 1.0;
    }
    const double evenSum = (even[0] + even[1]) + (even[2] + even[3]);
    const double oddSum = (odd[0] + odd[1]) + (odd[2] + odd[3]);
    const double fine = (evenSum + oddSum) / points;
    const double coarse = evenSum / (points / 2);
    sums.meanLessOne = fine + (fine - coarse) / 3.0;
    // The polynomials stay within 1e-8 of the factor, itself at most 2^d.
    sums.highest = std::exp2(depthNow) * (1.0 + 1e-8);
    for (int k = 1; k <= sums.harmonics; ++k)
        sums.overSinStep[k] = 1.0 / std::sin(pi * double(k) * step);
    blockGains(RenderBlock::maxFrames, sums.fullGain);
    double turn = double(RenderBlock::maxFrames) * step;
    turn -= std::floor(turn);
    std::tie(sums.turnCos, sums.turnSin) = turnCosSin(turn);
    sums.nextStart = -1.0;
    // The same sum as powers of cos x, from the Chebyshev polynomials' coefficients (whole
    // numbers, exact). Within half an octave the harmonics fall off fast enough that the
    // powers' coefficients stay small: no digits cancel.
    std::array<double, maxHarmonics + 1> before{}, now{}, next{};
    before[0] = 1.0; // T_0
    now[1] = 1.0;    // T_1
    sums.fullPowers.fill(0.0);
    for (int k = 1; k <= sums.harmonics; ++k) {
        for (int j = 0; j <= k; ++j) sums.fullPowers[j] += sums.fullGain[k] * now[j];
        next[0] = -before[0];
        for (int j = 1; j <= maxHarmonics; ++j) next[j] = 2.0 * now[j - 1] - before[j];
        before = now;
        now = next;
    }
}

void VibratoModuleKernel::blockGains(int frames, std::array<double, maxHarmonics + 1>& gain) const {
    // Cosines at phases evenly spaced by the increment sum to their middle one's times
    // sin(pi k frames increment) / sin(pi k increment); the numerators by the recurrence
    // sin(k x) = 2 cos x sin((k - 1) x) - sin((k - 2) x).
    double turns = 0.5 * double(frames) * sums.increment;
    turns -= std::floor(turns);
    const auto [cosine, sine] = turnCosSin(turns);
    const double twoCos = 2.0 * cosine;
    double before = 0.0, now = sine;
    for (int k = 1; k <= sums.harmonics; ++k) {
        gain[k] = sums.amplitude[k] * now * sums.overSinStep[k];
        const double next = twoCos * now - before;
        before = now;
        now = next;
    }
}

bool VibratoModuleKernel::sumRestingBlock(RenderBlock& b) {
    const double step = increment[0];
    const double depthNow = depthOctaves[0];
    if (std::bit_cast<uint64_t>(step) != std::bit_cast<uint64_t>(sums.increment) ||
        std::bit_cast<uint64_t>(depthNow) != std::bit_cast<uint64_t>(sums.depthOctaves))
        prepareRestingSums(depthNow, step);
    if (!sums.usable) return false;
    const int n = b.frames;
    const bool full = n == RenderBlock::maxFrames;
    // A block cut short (where a display record latches, or MIDI arrives) has gains of its
    // own.
    std::array<double, maxHarmonics + 1> cutGain;
    if (!full) blockGains(n, cutGain);
    const std::array<double, maxHarmonics + 1>& gain = full ? sums.fullGain : cutGain;
    const double p0 = phase[0];
    // The harmonics at the block's middle phase, a quarter cycle back: cos(k x) for every k
    // from cos x (a polynomial in it for a full block, Clenshaw's recurrence on the Chebyshev
    // polynomials for one cut short).
    double c;
    if (full && sums.turned < maxTurns &&
        std::bit_cast<uint64_t>(p0) == std::bit_cast<uint64_t>(sums.nextStart)) {
        // A full block after a full block: its middle is a full block's turn on from the last
        // one's (within units in the last place, a few dozen blocks long).
        const double x = sums.middleCos * sums.turnCos - sums.middleSin * sums.turnSin;
        const double y = sums.middleSin * sums.turnCos + sums.middleCos * sums.turnSin;
        sums.middleCos = c = x;
        sums.middleSin = y;
        ++sums.turned;
    } else {
        double middle = p0 + 0.5 * double(n - 1) * step - 0.25;
        middle -= std::floor(middle);
        const auto [x, y] = turnCosSin(middle);
        sums.middleCos = c = x;
        sums.middleSin = y;
        sums.turned = 0;
    }
    double harmonics;
    if (full) {
        // A full block's sum of the harmonics is a polynomial in cos x: in pairs of pairs.
        const std::array<double, maxHarmonics + 1>& m = sums.fullPowers;
        const double c2 = c * c, c4 = c2 * c2, c8 = c4 * c4;
        auto four = [&](int j) { return (m[j] + c * m[j + 1]) + c2 * (m[j + 2] + c * m[j + 3]); };
        harmonics = (four(0) + c4 * four(4)) + c8 * ((four(8) + c4 * four(12)) + c8 * m[16]);
    } else {
        double b1 = 0.0, b2 = 0.0;
        for (int k = sums.harmonics; k >= 1; --k) {
            const double t = gain[k] + 2.0 * c * b1 - b2;
            b2 = b1;
            b1 = t;
        }
        harmonics = c * b1 - b2;
    }
    const double frames = double(n);
    b.pitchScaleSum = frames + (frames * sums.meanLessOne + harmonics);
    b.pitchScaleHighest = sums.highest;
    b.pitchScaleLast = vibratoFactor(restingPhase(p0, n - 1, step), depthNow);
    b.pitchScaled = true;
    b.pitchSteady = false;
    b.fillPitchScale = &restFill;
    restBlockPhase = p0;
    restBlockIncrement = step;
    restBlockDepth = depthNow;
    const double end = restingPhase(p0, n, step);
    phase.fill(end);
    // Where the next block's middle may be turned on to (a phase is never negative).
    sums.nextStart = full ? end : -1.0;
    return true;
}

void VibratoModuleKernel::fillRestingFactors(const void* self, RenderBlock& b) {
    const auto& k = *static_cast<const VibratoModuleKernel*>(self);
    restingFactors(b.pitchScale, b.frames, false, k.restBlockPhase, k.restBlockIncrement,
                   k.restBlockDepth);
}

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
    sums.nextStart = -1.0;
    for (int v = 0; v < 8; ++v) {
        computeIncrement(v);
        depthOctaves[v] = depth[v] / 12.0;
    }
}

std::unique_ptr<ModuleAdapter> makeVibratoModuleAdapter() {
    return makeModuleAdapterFor<VibratoModuleKernel>();
}

} // namespace vemo
