#include "core/kernels/audio/VAOscillatorModuleKernel.h"

#include "core/engine/FastMath.h"
#include "core/engine/ModuleFactories.h"
#include "core/engine/ShapingFunctions.h"
#include "core/engine/TargetClones.h"
#include "core/engine/VemoMath.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vemo {

namespace {

double wrap(double x) {
    return VAOscillatorModuleKernel::wrapPhase(x);
}

/// Polynomial band-limited step residual over one sample on each side of a phase wrap.
double blep(double x, double t) {
    if (x < t) {
        const double a = x / t - 1.0;
        return -a * a;
    }
    if (1.0 - x < t) {
        const double a = 1.0 - (1.0 - x) / t;
        return a * a;
    }
    return 0.0;
}

/// Integral of the step residual: smooths a kink of the waveform.
double blamp(double x, double t) {
    if (x < t) {
        const double a = x / t - 1.0;
        return -a * a * a / 3.0;
    }
    if (1.0 - x < t) {
        const double a = 1.0 - (1.0 - x) / t;
        return a * a * a / 3.0;
    }
    return 0.0;
}

/// Residual of the squared sine's curvature jump.
double curvatureResidual(double x, double t) {
    if (x < t) {
        const double a = x / t - 1.0;
        const double u = a * a;
        return -4.0 * (u * u - u);
    }
    if (1.0 - x < t) {
        const double a = 1.0 - (1.0 - x) / t;
        const double u = a * a;
        return 4.0 * (u * u - u);
    }
    return 0.0;
}

double sgn(double x) {
    return x > 0.0 ? 1.0 : (x < 0.0 ? -1.0 : 0.0);
}

constexpr double sqrtPi = 1.772453850905516; // bits 0x3FFC5BF891B4EF6B
constexpr double fourOverPi = 1.2732395447351628;
constexpr double twoOverPi = 0.6366197723675814;

// The plain waveforms; p phase, t increment (the third input of the syncable ones is unused
// here: hard sync wraps them below).

double sawtooth(double p, double t) {
    return 2.0 * p - 1.0 - blep(p, t);
}

double sine(double p, double) {
    return sinpi(2.0 * p);
}

double square(double p, double t) {
    return (p < 0.5 ? 1.0 : -1.0) + blep(p, t) - blep(wrap(p + 0.5), t);
}

double triangle(double p, double t) {
    const double tri = p >= 0.75 ? p - 1.0 : (p > 0.25 ? 0.5 - p : p);
    return 4.0 * (tri + t * (blamp(wrap(p + 0.25), t) - blamp(wrap(p + 0.75), t)));
}

double parabolicSine(double p, double, double) {
    const double q = 2.0 * p - 1.0;
    return 4.0 * q * (std::fabs(q) - 1.0);
}

double alternatingSine(double p, double t, double) {
    return (p < 0.5 ? sinpi(4.0 * p) : 0.0) + twoPi * t * (blamp(p, t) - blamp(wrap(p + 0.5), t));
}

double bipolarSquarePulse(double p, double t, double s) {
    const double w = 0.01 + 0.99 * s;
    const double q1 = wrap(p + 0.75 + 0.25 * w);
    const double q2 = wrap(q1 + 0.5 - 0.5 * w);
    auto sq = [t](double q) { return sgn(0.5 - q) + blep(q, t) - blep(wrap(q + 0.5), t); };
    return 0.5 * (sq(q1) + sq(q2));
}

double bipolarSquaredSine(double p, double t, double) {
    const double s = sinpi(2.0 * p);
    return sgn(0.5 - p) * s * s -
           sqrtPi * t * t * (curvatureResidual(wrap(p + 0.5), t) - curvatureResidual(p, t));
}

double fullWaveRectifiedSine(double p, double t, double) {
    return 2.0 * sinpi(p) - fourOverPi + twoPi * t * blamp(p, t);
}

double halfWaveRectifiedSine(double p, double t, double) {
    return (p < 0.5 ? 2.0 * sinpi(2.0 * p) : 0.0) - twoOverPi +
           twoPi * t * (blamp(p, t) + blamp(wrap(p + 0.5), t));
}

double rectangle(double p, double t, double w) {
    return (p < w ? 2.0 - 2.0 * w : -2.0 * w) + blep(p, t) - blep(wrap(p + 1.0 - w), t);
}

double trapezoid(double p, double t, double s) {
    const double sc = std::min(s, 0.9999);
    const double g = 1.0 / (1.0 - sc);
    const double q1 = wrap(p + 0.25 - 0.25 * sc);
    const double q2 = wrap(p + 0.25 + 0.25 * sc);
    const double p4 = 4.0 * p;
    const double T = p4 >= 3.0 ? p4 - 4.0 : (p4 > 1.0 ? 2.0 - p4 : p4);
    return std::clamp(g * T, -1.0, 1.0) + 2.0 * g * t * (blamp(q1, t) - blamp(wrap(q1 + 0.5), t)) +
           2.0 * g * t * (blamp(q2, t) - blamp(wrap(q2 + 0.5), t));
}

double triangleSawtooth(double p, double t, double s) {
    const double k = 0.4999 + 0.5 * s;
    const double d = 2.0 * p;
    const double base = d >= 2.0 - k ? (d - 2.0) / k : (d >= k ? (1.0 - d) / (1.0 - k) : d / k);
    return base +
           t / (k - k * k) * (blamp(wrap(p + 0.5 * k), t) - blamp(wrap(p + 1.0 - 0.5 * k), t));
}

double triangularPulse(double p, double t, double s) {
    const double w = 1.0 - 0.99 * s;
    const double q = wrap(p + 0.75 + 0.5 * w);
    const double base = q >= w ? -w : ((4.0 * q >= 2.0 * w ? 4.0 - 4.0 * q / w : 4.0 * q / w) - w);
    return base + (2.0 * t / w) * (blamp(q, t) - 2.0 * blamp(wrap(q + 1.0 - 0.5 * w), t) +
                                   blamp(wrap(q + 1.0 - w), t));
}

/// A syncable waveform with its hard sync: a slave cycle at r times the voice frequency restarts
/// at every master cycle, the restart cross-faded linearly over the four samples around it.
template <double (*Slave)(double, double)> double hardSynced(double p, double t, double r) {
    if (r <= 1.0) return Slave(p, t);
    const double st = minNum(t * r, VAOscillatorModuleKernel::maximumIncrement);
    if (1.0 - p < 2.0 * t) {
        const double w = 0.5 - (1.0 - p) / (4.0 * t);
        return (1.0 - w) * Slave(wrap(p * r), st) + w * Slave(wrap((p - 1.0) * r), st);
    }
    if (p < 2.0 * t) {
        const double w = 0.5 + p / (4.0 * t);
        return (1.0 - w) * Slave(wrap((p + 1.0) * r), st) + w * Slave(wrap(p * r), st);
    }
    return Slave(wrap(p * r), st);
}

template <class V> [[gnu::always_inline]] inline V wrapLanes(V x) {
    constexpr double belowOne = 0x1.fffffffffffffp-1;
    return minNum(x - floorFast(x), V{} + belowOne);
}

/// The step residual of each lane, as blep gives it for that lane's phase and increment.
template <class V> [[gnu::always_inline]] inline V blepLanes(V x, V t) {
    const V a = x / t - 1.0;
    const V c = 1.0 - (1.0 - x) / t;
    return x < t ? (-a) * a : (1.0 - x < t ? c * c : V{});
}

/// A phase in [0, 1) moved on by an increment in [0, 0.49] and wrapped: what wrap gives for
/// such a sum, without the floor.
template <class V> [[gnu::always_inline]] inline V wrapAfterStep(V x) {
    return x >= 1.0 ? x - 1.0 : x;
}

/// The synced sawtooth of the voices of one vector. Away from its steps and from the master's
/// restart, that is on nearly every sample, it is the plain ramp 2q - 1 of the slave phase q;
/// `edge` marks the voices near an edge, which take the full computation.
template <bool Synced, class V, class M>
[[gnu::always_inline]] inline V syncedSawtoothRamp(V p, V t, V r, M& edge) {
    if constexpr (!Synced) {
        // No voice synced: the slave is the master.
        edge = (p < t) | (1.0 - p < t);
        return 2.0 * p - 1.0;
    }
    constexpr double maximum = VAOscillatorModuleKernel::maximumIncrement;
    const auto synced = (r > 1.0) | (r != r);
    const V q = synced ? wrapLanes(p * r) : p;
    const V st = synced ? minNum(t * r, V{} + maximum) : t;
    const auto nearRestart = synced & ((1.0 - p < 2.0 * t) | (p < 2.0 * t));
    const auto nearStep = (q < st) | (1.0 - q < st);
    edge = nearRestart | nearStep;
    return 2.0 * q - 1.0;
}

constexpr std::array<VAOscillatorModuleKernel::WaveformFunction,
                     static_cast<std::size_t>(VAOscillatorModuleParameterWaveformItem::count)>
    waveforms{
        hardSynced<sawtooth>,  hardSynced<sine>,      hardSynced<square>, hardSynced<triangle>,
        parabolicSine,         alternatingSine,       bipolarSquarePulse, bipolarSquaredSine,
        fullWaveRectifiedSine, halfWaveRectifiedSine, rectangle,          trapezoid,
        triangleSawtooth,      triangularPulse,
    };

} // namespace

VAOscillatorModuleKernel::WaveformFunction
VAOscillatorModuleKernel::waveformFunction(int32_t item) {
    if (item < 0 || item >= static_cast<int32_t>(waveforms.size())) return nullptr;
    return waveforms[static_cast<std::size_t>(item)];
}

VAOscillatorModuleKernel::VAOscillatorModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(VAOscillatorModuleParameter::count), false) {
    using P = VAOscillatorModuleParameter;
    parameter(P::on).bindBool(enabled);
    parameter(P::waveform)
        .bindInt(waveform,
                 static_cast<int32_t>(VAOscillatorModuleParameterWaveformItem::count) - 1);
    parameter(P::phase).bind(phaseParameter, ParameterScalingCurve::linear, true, 0.0, 1.0);
    parameter(P::shape).bindPerVoice(shape, ParameterScalingCurve::linear, true, 0.0, 1.0, 0.5);
    parameter(P::sync).bindPerVoice(sync, ParameterScalingCurve::logarithmic, true, 1.0, 16.0, 1.0);
    parameter(P::level).bindPerVoice(level, ParameterScalingCurve::linear, true, -1.0, 1.0, 0.5);
    parameter(P::ring).bindPerVoice(ring, ParameterScalingCurve::linear, true, 0.0, 1.0, 0.0);
    published.write(VAOscillatorModuleData{0, 0.0, 0.0, 0.5});
    reset();
}

void VAOscillatorModuleKernel::selectWaveform() {
    // An item outside the list keeps the previous waveform.
    if (waveformFunction(waveform) != nullptr) {
        renderedItem = static_cast<std::size_t>(waveform);
        waveformInput = isSyncable(waveform) ? &sync : &shape;
    }
}

template <int N, VAOscillatorModuleKernel::WaveformFunction Wave>
void VAOscillatorModuleKernel::renderVoices(RenderBlock& b) {
    if constexpr (Wave == waveforms[0]) {
        bool synced = false;
        for (int v = 0; v < N; ++v) synced = synced || !((*waveformInput)[v] <= 1.0);
        // Every combination its own loop: no flag is tested frame by frame.
        const auto run = [&]<bool Synced>() {
            if (b.rowsClear) // alike too: +0 in both channels
                b.pitchSteady ? renderSawtooth<N, Synced, true, true, true>(b)
                              : renderSawtooth<N, Synced, true, false, true>(b);
            else if (b.channelsAlike)
                b.pitchSteady ? renderSawtooth<N, Synced, true, true, false>(b)
                              : renderSawtooth<N, Synced, true, false, false>(b);
            else
                b.pitchSteady ? renderSawtooth<N, Synced, false, true, false>(b)
                              : renderSawtooth<N, Synced, false, false, false>(b);
        };
        synced ? run.template operator()<true>() : run.template operator()<false>();
        b.rowsClear = false;
    } else {
        renderWaveform<N, Wave>(b);
    }
}

template <int N, bool Synced, bool Alike, bool Steady, bool Clear>
VEMO_AVX_CLONES void VAOscillatorModuleKernel::renderSawtooth(RenderBlock& b) {
    using V = VoicesOf<N>;
    using M = MaskOf<V>;
    using Tr = fastmath::Traits<V>;
    constexpr int W = voiceWidth<N>;
    constexpr int K = N / W; // vectors of voices
    // The rows and per-voice values in locals: the stores into the rows cannot alias them.
    const int frames = b.frames;
    const RenderBlock::Rows leftRows = b.left;
    const RenderBlock::Rows rightRows = b.right;
    const RenderBlock::Rows pitchRows = b.pitch;
    const double toIncrement = inverseSampleRate;
    const std::array<double, 8>& input = *waveformInput;
    V phase[K], t[K], lv[K], rv[K], in[K];
#pragma GCC unroll 4
    for (int k = 0; k < K; ++k) {
        phase[k] = loadVoices<V>(&voicePhase[k * W]);
        lv[k] = loadVoices<V>(&level[k * W]);
        rv[k] = loadVoices<V>(&ring[k * W]);
        in[k] = loadVoices<V>(&input[k * W]);
        t[k] = clampNum(loadVoices<V>(&pitchRows[0][k * W]) * toIncrement, 0.0, maximumIncrement);
    }
    // A moving pitch: every frame's increments first, and the largest of each voice.
    // A moving pitch: the largest increment of each voice over the block. While every pitch of
    // the block lies where the increment is not held (nor is it a number that is not one), each
    // frame's increment is its pitch times the sample period, as held it would be the same.
    V largest[K];
    bool held = false;
#pragma GCC unroll 4
    for (int k = 0; k < K; ++k) largest[k] = t[k];
    if constexpr (!Steady) {
        V high[K], low[K];
#pragma GCC unroll 4
        for (int k = 0; k < K; ++k) high[k] = low[k] = loadVoices<V>(&pitchRows[0][k * W]);
        for (int f = 1; f < frames; ++f)
#pragma GCC unroll 4
            for (int k = 0; k < K; ++k) {
                // A NaN takes the place of either bound, and shows below.
                const V p = loadVoices<V>(&pitchRows[f][k * W]);
                high[k] = high[k] > p ? high[k] : p;
                low[k] = low[k] < p ? low[k] : p;
            }
#pragma GCC unroll 4
        for (int k = 0; k < K; ++k) {
            MaskOf<V> within = low[k] >= 0.0;
            within = within & (high[k] * toIncrement <= maximumIncrement);
            held = held || anyLane(notMask(within));
            largest[k] = clampNum(high[k] * toIncrement, 0.0, maximumIncrement);
        }
        if (held) {
            for (int f = 1; f < frames; ++f)
#pragma GCC unroll 4
                for (int k = 0; k < K; ++k)
                    largest[k] = maxNum(largest[k],
                                        clampNum(loadVoices<V>(&pitchRows[f][k * W]) * toIncrement,
                                                 0.0, maximumIncrement));
        }
    }
    // The increments of frame f.
    const auto increments = [&](int f) __attribute__((always_inline)) {
#pragma GCC unroll 4
        for (int k = 0; k < K; ++k) {
            const V p = loadVoices<V>(&pitchRows[f][k * W]) * toIncrement;
            t[k] = held ? clampNum(p, 0.0, maximumIncrement) : p;
        }
    };
    // Frames per increment (see the plain frames below), taken with a little less than the
    // largest increment's reciprocal.
    V perStep[K];
#pragma GCC unroll 4
    for (int k = 0; k < K; ++k) perStep[k] = (1.0 - 1e-9) / (largest[k] + 1e-15);
    // Ring 0 in every voice: the cross-fade term r (L o - (L + o)) vanishes. Its product with 0
    // could only decide the sign of a sum that is zero or make an infinite sum not a number,
    // neither of which any later sample can tell (the lane silences both).
    bool ringless = true;
    for (int v = 0; v < N; ++v) ringless = ringless && ring[v] == 0.0;
    // Adds the oscillator's output y to the rows of frame f.
    const auto mix = [&](int f, const V* y) __attribute__((always_inline)) {
        double* left = leftRows[f].data();
        double* right = rightRows[f].data();
        if constexpr (Clear) {
            // The rows stand for +0: what adding to +0 gives (a -0 turns +0), without reading.
#pragma GCC unroll 4
            for (int k = 0; k < K; ++k) {
                const V o = y[k] * lv[k];
                const V sum = o + 0.0;
                const V mixed = ringless ? sum : sum + rv[k] * (0.0 * o - sum);
                storeVoices(&left[k * W], mixed);
                storeVoices(&right[k * W], mixed);
            }
            return;
        }
        if (ringless && Alike) {
#pragma GCC unroll 4
            for (int k = 0; k < K; ++k) {
                const V mixed = loadVoices<V>(&left[k * W]) + y[k] * lv[k];
                storeVoices(&left[k * W], mixed);
                storeVoices(&right[k * W], mixed);
            }
            return;
        }
#pragma GCC unroll 4
        for (int k = 0; k < K; ++k) {
            const V o = y[k] * lv[k];
            const V r = rv[k];
            const V L = loadVoices<V>(&left[k * W]);
            const V mixedLeft = (L + o) + r * (L * o - (L + o));
            storeVoices(&left[k * W], mixedLeft);
            if constexpr (Alike) {
                storeVoices(&right[k * W], mixedLeft);
            } else {
                const V R = loadVoices<V>(&right[k * W]);
                storeVoices(&right[k * W], (R + o) + r * (R * o - (R + o)));
            }
        }
    };
    int f = 0;
    while (f < frames) {
        // A frame with every test: the residual where a voice is near its step, the wrap.
        if constexpr (!Steady) increments(f);
        V y[K];
        M edge[K];
        M anyEdge{};
#pragma GCC unroll 4
        for (int k = 0; k < K; ++k) {
            y[k] = syncedSawtoothRamp<Synced>(phase[k], t[k], in[k], edge[k]);
            anyEdge = anyEdge | edge[k];
        }
        if constexpr (!Synced) {
            // Only the steps to smooth: the residual of every voice on the vectors, kept where
            // a voice is near its step.
            if (anyLane(anyEdge)) {
#pragma GCC unroll 4
                for (int k = 0; k < K; ++k)
                    y[k] = edge[k] ? y[k] - blepLanes(phase[k], t[k]) : y[k];
            }
        } else if (anyLane(anyEdge)) {
            // Voices near a step or a restart take the full computation.
            std::array<double, N> ys, ps, ts;
#pragma GCC unroll 4
            for (int k = 0; k < K; ++k) {
                storeVoices(&ys[k * W], y[k]);
                storeVoices(&ps[k * W], phase[k]);
                storeVoices(&ts[k * W], t[k]);
            }
            for (int v = 0; v < N; ++v) {
                bool near;
                if constexpr (W == 1)
                    near = edge[v];
                else
                    near = edge[v / W][v % W] != 0;
                if (near) ys[v] = hardSynced<sawtooth>(ps[v], ts[v], input[v]);
            }
#pragma GCC unroll 4
            for (int k = 0; k < K; ++k) y[k] = loadVoices<V>(&ys[k * W]);
        }
#pragma GCC unroll 4
        for (int k = 0; k < K; ++k) phase[k] = wrapAfterStep(phase[k] + t[k]);
        mix(f, y);
        ++f;
        if constexpr (!Synced) {
            // The frames after it on which no voice is within an increment of its wrap (nor
            // within one after it): each is the plain ramp 2p - 1 and its phase moves on
            // without wrapping, so the tests can wait. A phase m frames on is at most
            // p + m (T + 1e-15) with T the largest increment (each sum rounds by less than
            // 1e-16), so the frames m < q = (1 - T - p) / (T + 1e-15) qualify (their phases stay
            // a little below 1 - T, and their sums with the increment below 1): the whole
            // numbers below q, whose count is taken from a little short of q.
            if (f == frames) break;
            V plain[K];
#pragma GCC unroll 4
            for (int k = 0; k < K; ++k) {
                const V T = largest[k];
                const V m = (1.0 - T - phase[k]) * perStep[k] + (1.0 - 1e-3);
                plain[k] = Tr::select(phase[k] >= T, m, Tr::splat(-1.0));
            }
            // No count is a NaN: plain comparisons take the fewest.
            V fewest = plain[0];
#pragma GCC unroll 4
            for (int k = 1; k < K; ++k) fewest = Tr::select(plain[k] < fewest, plain[k], fewest);
            double count = 0.0;
            if constexpr (W == 1) {
                count = fewest;
            } else {
                count = fewest[0];
                for (int i = 1; i < W; ++i) count = fewest[i] < count ? double(fewest[i]) : count;
            }
            int end = f;
            if (count >= double(frames - f))
                end = frames;
            else if (count >= 1.0)
                end = f + static_cast<int>(count);
            for (; f < end; ++f) {
                if constexpr (!Steady) increments(f);
                V ramp[K];
#pragma GCC unroll 4
                for (int k = 0; k < K; ++k) {
                    ramp[k] = 2.0 * phase[k] - 1.0;
                    phase[k] = phase[k] + t[k];
                }
                mix(f, ramp);
            }
        }
    }
#pragma GCC unroll 4
    for (int k = 0; k < K; ++k) storeVoices(&voicePhase[k * W], phase[k]);
}

/// Cloned for AVX, whose three-operand forms and blends shorten the voice loops; without fused
/// multiply-add every operation rounds as in the default clone.
template <int N, VAOscillatorModuleKernel::WaveformFunction Wave>
VEMO_AVX_CLONES void VAOscillatorModuleKernel::renderWaveform(RenderBlock& b) {
    using V = VoicesOf<N>;
    constexpr int W = voiceWidth<N>;
    const std::array<double, 8>& input = *waveformInput;
    const bool alike = b.channelsAlike;
    // A steady pitch gives every frame the same increments.
    const bool steady = b.pitchSteady;
    std::array<double, N> t{}, y;
    for (int f = 0; f < b.frames; ++f) {
        double* left = b.left[f].data();
        double* right = b.right[f].data();
        if (f == 0 || !steady) {
            const double* pitch = b.pitch[f].data();
            for (int v = 0; v < N; v += W)
                storeVoices(&t[v], clampNum(loadVoices<V>(&pitch[v]) * inverseSampleRate, 0.0,
                                            maximumIncrement));
        }
        for (int v = 0; v < N; ++v) y[v] = Wave(voicePhase[v], t[v], input[v]);

        for (int v = 0; v < N; v += W) {
            storeVoices(&voicePhase[v],
                        wrapAfterStep(loadVoices<V>(&voicePhase[v]) + loadVoices<V>(&t[v])));
            const V o = loadVoices<V>(&y[v]) * loadVoices<V>(&level[v]);
            const V r = loadVoices<V>(&ring[v]);
            const V L = loadVoices<V>(&left[v]);
            const V mixedLeft = (L + o) + r * (L * o - (L + o));
            storeVoices(&left[v], mixedLeft);
            if (alike) {
                storeVoices(&right[v], mixedLeft);
            } else {
                const V R = loadVoices<V>(&right[v]);
                storeVoices(&right[v], (R + o) + r * (R * o - (R + o)));
            }
        }
    }
}

template <int N, std::size_t... Items>
void VAOscillatorModuleKernel::renderSelected(RenderBlock& b, std::index_sequence<Items...>) {
    static_cast<void>(
        ((renderedItem == Items ? (renderVoices<N, waveforms[Items]>(b), true) : false) || ...));
}

template <int N>
void VAOscillatorModuleKernel::renderBlock(MIDIMessageVector& midi, LaneVoiceState& voices,
                                           RenderBlock& b) {
    using P = VAOscillatorModuleParameter;
    // The Phase matters only at the note starts of the first frame: it may move within a
    // block; any other parameter that does renders the block frame by frame (from rows that
    // hold +0, not the whole block's flag).
    if (b.rowsClear && b.frames > 1 && updatesAfterFirstFrame(b, bit(P::phase))) b.clearAudio();
    if (renderFrameByFrame<N>(midi, voices, b, bit(P::phase))) return;
    const uint64_t changed = beginBlock<N>(voices, b, bit(P::phase));
    if (changed & bit(P::waveform)) selectWaveform();
    std::array<std::array<double, 8>, RenderBlock::maxFrames> phaseRows;
    bool phaseChanged;
    const auto phaseUpdate =
        parameter(P::phase).updateBlock<N>(b, currentVoice, phaseRows.data(), phaseChanged);
    // Phase == 1 free-runs; the flag follows the value frame by frame.
    const double firstPhase =
        phaseUpdate == KernelParameter::BlockUpdate::varying ? phaseRows[0][0] : phaseParameter;
    freeRunning = phaseParameter == 1.0;
    if (!enabled) return;

    if (b.startsStretch) {
        if (firstPhase == 1.0) {
            for (const VoiceEvent& e : voices.voiceEvents) {
                if (!e.on) continue;
                latchedPhase = voicePhase[static_cast<std::size_t>(currentVoice)];
                break;
            }
        } else {
            // Only a voice that starts from silence restarts; a stolen, still gated voice runs
            // on.
            for (const VoiceEvent& e : voices.voiceEvents)
                if (e.wasIdle && e.voice < static_cast<uint64_t>(N))
                    voicePhase[e.voice] = firstPhase;
        }
    }

    // Only the sawtooth writes rows that hold nothing yet; the other waveforms add to +0.
    if (renderedItem != 0) b.clearAudio();
    renderSelected<N>(b, std::make_index_sequence<waveforms.size()>());
}

template void VAOscillatorModuleKernel::renderBlock<1>(MIDIMessageVector&, LaneVoiceState&,
                                                       RenderBlock&);
template void VAOscillatorModuleKernel::renderBlock<2>(MIDIMessageVector&, LaneVoiceState&,
                                                       RenderBlock&);
template void VAOscillatorModuleKernel::renderBlock<4>(MIDIMessageVector&, LaneVoiceState&,
                                                       RenderBlock&);
template void VAOscillatorModuleKernel::renderBlock<8>(MIDIMessageVector&, LaneVoiceState&,
                                                       RenderBlock&);

void VAOscillatorModuleKernel::reset() {
    selectWaveform();
    freeRunning = phaseParameter == 1.0;
    voicePhase.fill(0.0);
}

/// The phases after the frames of a block: each moves on by the sum of its increments, taken
/// whole (within a few units in the last place of the phase of the frame-by-frame sums). While
/// every pitch of the block lies where the increment is not held, the pitches are summed first.
template <int N>
VEMO_AVX_CLONES void VAOscillatorModuleKernel::trackPhases(RenderBlock& b,
                                                           std::array<double, 8>* into) {
    using V = VoicesOf<N>;
    constexpr int W = voiceWidth<N>;
    constexpr int K = N / W;
    const double toIncrement = inverseSampleRate;
    const int frames = b.frames;
    V total[K];
    if (b.pitchScaled) {
        // Every voice's pitch its first row times a factor the voices share, whose sum over the
        // block comes with it. While no increment can be held (all within range, none not a
        // number).
        const double sum = b.pitchScaleSum;
        const double highest = b.pitchScaleHighest;
        bool within = sum == sum;
#pragma GCC unroll 4
        for (int k = 0; k < K; ++k) {
            const V base = loadVoices<V>(&b.pitch[0][k * W]);
            MaskOf<V> ok = base >= 0.0;
            ok = ok & (base * highest * toIncrement <= maximumIncrement);
            within = within && !anyLane(notMask(ok));
            total[k] = base * toIncrement * sum;
        }
        if (!within) {
            b.spreadPitch();
            return trackPhases<N>(b, into);
        }
    } else if (b.pitchSteady) {
#pragma GCC unroll 4
        for (int k = 0; k < K; ++k)
            total[k] =
                clampNum(loadVoices<V>(&b.pitch[0][k * W]) * toIncrement, 0.0, maximumIncrement) *
                static_cast<double>(frames);
    } else {
        // Every pitch where the increment is not held (0 ... maximumIncrement), and a number.
        const double highest = maximumIncrement * sampleRate;
        V even[K], odd[K];
        MaskOf<V> ok[K];
#pragma GCC unroll 4
        for (int k = 0; k < K; ++k) {
            even[k] = loadVoices<V>(&b.pitch[0][k * W]);
            odd[k] = V{};
            ok[k] = (even[k] >= 0.0) & (even[k] <= highest);
        }
        int f = 1;
        for (; f + 1 < frames; f += 2)
#pragma GCC unroll 4
            for (int k = 0; k < K; ++k) {
                const V a = loadVoices<V>(&b.pitch[f][k * W]);
                const V c = loadVoices<V>(&b.pitch[f + 1][k * W]);
                odd[k] += a;
                even[k] += c;
                ok[k] = ok[k] & (a >= 0.0) & (a <= highest) & (c >= 0.0) & (c <= highest);
            }
        for (; f < frames; ++f)
#pragma GCC unroll 4
            for (int k = 0; k < K; ++k) {
                const V a = loadVoices<V>(&b.pitch[f][k * W]);
                odd[k] += a;
                ok[k] = ok[k] & (a >= 0.0) & (a <= highest);
            }
        bool inRange = true;
#pragma GCC unroll 4
        for (int k = 0; k < K; ++k) {
            total[k] = (even[k] + odd[k]) * toIncrement;
            inRange = inRange && !anyLane(notMask(ok[k]));
        }
        if (!inRange) {
            // Some increment is held (or the pitch is not a number): frame by frame.
#pragma GCC unroll 4
            for (int k = 0; k < K; ++k) total[k] = V{};
            for (int g = 0; g < frames; ++g)
#pragma GCC unroll 4
                for (int k = 0; k < K; ++k)
                    total[k] += clampNum(loadVoices<V>(&b.pitch[g][k * W]) * toIncrement, 0.0,
                                         maximumIncrement);
        }
    }
    if (into != nullptr) {
#pragma GCC unroll 4
        for (int k = 0; k < K; ++k)
            storeVoices(&(*into)[k * W], loadVoices<V>(&(*into)[k * W]) + total[k]);
        return;
    }
#pragma GCC unroll 4
    for (int k = 0; k < K; ++k) {
        const V p = loadVoices<V>(&voicePhase[k * W]) + total[k];
        storeVoices(&voicePhase[k * W], minNum(p - floorFast(p), V{} + 0x1.fffffffffffffp-1));
    }
}

void VAOscillatorModuleKernel::trackRest(RenderBlock& b) {
    // Off, the phases stand still and the oscillator adds nothing.
    if (!enabled) return;
    forVoiceCount(laneVoices(), [&]<int N>() { trackPhases<N>(b); });
}

void VAOscillatorModuleKernel::beginReplay(int64_t, bool wholeRest, bool measuring) {
    if (measuring) {
        restEndPhase = voicePhase;
        replayIncrements.fill(0.0);
        replayMeasures = true;
        return;
    }
    replayMeasures = false;
    replayRestores = !wholeRest;
    if (wholeRest) {
        voicePhase = restStartPhase;
        return;
    }
    // Where the phases were when the replayed frames began: where they ended less the
    // increments of those frames.
    for (int v = 0; v < 8; ++v) voicePhase[v] = wrapPhase(restEndPhase[v] - replayIncrements[v]);
}

void VAOscillatorModuleKernel::replayRest(RenderBlock& b) {
    if (!enabled) return;
    forVoiceCount(laneVoices(), [&]<int N>() {
        if (replayMeasures)
            trackPhases<N>(b, &replayIncrements);
        else
            renderSelected<N>(b, std::make_index_sequence<waveforms.size()>());
    });
}

void VAOscillatorModuleKernel::endRest() {
    // A replay of the whole rest ends on the phases rendering would have given; a shorter one
    // on those the rest moved on to (as do the phases when no replay ran).
    if (replayRestores) voicePhase = restEndPhase;
    replayRestores = false;
    replayMeasures = false;
}

void VAOscillatorModuleKernel::publishMetadata() {
    const auto v = static_cast<std::size_t>(currentVoice & 7);
    published.write(VAOscillatorModuleData{waveform, freeRunning ? latchedPhase : phaseParameter,
                                           (*waveformInput)[v], level[v]});
}
const void* VAOscillatorModuleKernel::pullMetadata(uint64_t) {
    pulled = published.read();
    return &pulled;
}

std::unique_ptr<ModuleAdapter> makeVAOscillatorModuleAdapter() {
    return makeModuleAdapterFor<VAOscillatorModuleKernel>();
}

} // namespace vemo

extern "C" double CVAOscillatorWaveform(int item, double phase, double increment, double input) {
    const auto function = vemo::VAOscillatorModuleKernel::waveformFunction(item);
    return function ? function(phase, increment, input) : 0.0;
}
