#include "core/kernels/modulation/EnvelopeGeneratorModuleKernel.h"

#include "core/engine/FastMath.h"
#include "core/engine/ModuleFactories.h"
#include "core/engine/TargetClones.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace vemo {

namespace {

using P = EnvelopeGeneratorModuleParameter;

/// Keeps the curvature away from 0, so e^(-c) - 1 never is and the divisions stay defined.
constexpr double smallestCurvature = 1e-8;

constexpr std::size_t index(P p) {
    return static_cast<std::size_t>(p);
}

/// Segment k runs from the level before it (Level 3 for segment 1) to Level k + 1.
constexpr int startLevelOf(int segment) {
    return (segment + 2) % 3;
}

} // namespace

EnvelopeGeneratorModuleKernel::EnvelopeGeneratorModuleKernel()
    : ModuleKernelPolymorphic(index(P::count), true) {
    parameter(P::on).bindBool(enabled);
    parameter(P::mode).bindInt(mode, loop);
    constexpr double defaultTimes[3] = {0.001, 0.5, 1.0};
    constexpr double defaultLevels[3] = {1.0, 0.5, 0.0};
    for (std::size_t k = 0; k < 3; ++k) {
        parameters[index(P::time1) + k].bindPerVoice(times[k], ParameterScalingCurve::cubeRoot,
                                                     true, 0.0, 10.0, defaultTimes[k]);
        parameters[index(P::level1) + k].bindPerVoice(levels[k], ParameterScalingCurve::linear,
                                                      true, 0.0, 1.0, defaultLevels[k]);
        parameters[index(P::slope1) + k].bind(slopes[k], ParameterScalingCurve::linear, true, -1.0,
                                              1.0);
    }
    parameter(P::legato).bindBool(legato);
    parameter(P::biased).bindBool(biased);
    for (int k = 0; k < 3; ++k) computeCurvature(k);
    reset();
}

void EnvelopeGeneratorModuleKernel::computeCurvature(int k) {
    const double c = 10.0 * slopes[k];
    curvature[k] = c < 0.0 ? std::min(c, -smallestCurvature) : std::max(c, smallestCurvature);
    curvatureExpm1[k] = std::expm1(-curvature[k]);
    curvatureExp[k] = std::exp(-curvature[k]);
}

void EnvelopeGeneratorModuleKernel::computeSegment(int k, int voices) {
    const auto& start = levels[startLevelOf(k)];
    const auto& end = levels[k];
    for (int v = 0; v < voices; ++v) {
        amplitude[k][v] = (start[v] - end[v]) / curvatureExpm1[k];
        // A time of 0 gives a factor of 0 (or infinity for a negative curvature): the segment
        // ends on its second sample.
        factor[k][v] = std::exp(-curvature[k] / (times[k][v] * sampleRate));
        decayLimit[k][v] = curvatureExp[k] * factor[k][v];
    }
    stale[k] = false;
}

void EnvelopeGeneratorModuleKernel::reset() {
    for (int k = 0; k < 3; ++k) computeSegment(k, 8);
    tracker.clear(legato);
    const int lane = static_cast<int>(std::clamp<int64_t>(voiceCount, 1, 8));
    for (int v = 0; v < lane; ++v) {
        releaseVoice(v);
        value[v] = levels[2][v];
    }
    idle.fill(true);
}

bool EnvelopeGeneratorModuleKernel::atRest() const {
    // An idle voice holds Level 3 and pushes the same output every frame; off, 0. No audio
    // passes through a modulator.
    const int n = laneVoices();
    for (int v = 0; v < n; ++v) {
        if (!enabled) {
            if (std::bit_cast<uint64_t>(output[v]) != 0) return false;
            continue;
        }
        const double y = biased ? value[v] - levels[1][v] : value[v];
        if (!idle[v] ||
            std::bit_cast<uint64_t>(value[v]) != std::bit_cast<uint64_t>(levels[2][v]) ||
            std::bit_cast<uint64_t>(output[v]) != std::bit_cast<uint64_t>(y))
            return false;
    }
    return true;
}

void EnvelopeGeneratorModuleKernel::triggerVoice(int v) {
    previousStage[v] = 2;
    stage[v] = 0;
    nextStage[v] = 1;
    startValue[v] = value[v];
    decay[v] = 1.0;
    segmentCoefficient[v] = amplitude[0][v];
    sustaining[v] = false;
    idle[v] = false;
    looping[v] = mode == loop;
}

void EnvelopeGeneratorModuleKernel::releaseVoice(int v) {
    previousStage[v] = 1;
    stage[v] = 2;
    nextStage[v] = 0;
    startValue[v] = value[v];
    decay[v] = 1.0;
    // Segment 3 from wherever the envelope is, reaching Level 3 in Time 3.
    segmentCoefficient[v] = (value[v] - levels[2][v]) / curvatureExpm1[2];
    sustaining[v] = false;
    looping[v] = false;
}

void EnvelopeGeneratorModuleKernel::enterNextStage(int v) {
    previousStage[v] = stage[v];
    stage[v] = nextStage[v];
    nextStage[v] = (stage[v] + 1) % 3;
    segmentCoefficient[v] = amplitude[stage[v]][v];
    sustaining[v] = previousStage[v] == 1 && mode == sustain;
    idle[v] = stage[v] == 0 && !looping[v];
}

void EnvelopeGeneratorModuleKernel::advance(int v) {
    const int k = stage[v];
    const double end = levels[k][v];
    const bool positive = curvature[k] > 0.0;
    double m = decay[v];
    // The decay shrinks from 1 for a positive curvature and grows from 1 for a negative one. A
    // Slope that changed sign mid-segment leaves it on the wrong side, where the curve would run
    // backwards without bound: go on from the present value with the new curve instead.
    if (!(positive ? m >= 0.0 && m <= 1.0 : m >= 1.0)) {
        m = 1.0;
        startValue[v] = value[v];
        segmentCoefficient[v] = (value[v] - end) / curvatureExpm1[k];
    }
    const double a = segmentCoefficient[v];
    const double y = startValue[v] + a * (1.0 - m);
    // The value moves towards the end level when a and the curvature share their sign.
    const bool rising = (a > 0.0) == positive;
    const bool beforeEnd = std::isfinite(y) && (rising ? y < end : y > end);
    const bool outOfTime = positive ? m <= decayLimit[k][v] : m >= decayLimit[k][v];
    if (a == 0.0 || !beforeEnd || outOfTime) {
        enterNextStage(v);
        value[v] = end;
        startValue[v] = end;
        decay[v] = 1.0;
    } else {
        value[v] = y;
        decay[v] = m * factor[k][v];
    }
}

template <int N> void EnvelopeGeneratorModuleKernel::applyChanges(uint64_t changed) {
    for (std::size_t n = 0; n < 3; ++n) {
        if (changed & bit(index(P::time1) + n)) stale[n] = true;
        if (changed & bit(index(P::level1) + n)) {
            // Level n + 1 ends segment n and starts the next one.
            stale[n] = true;
            stale[(n + 1) % 3] = true;
        }
        if (changed & bit(index(P::slope1) + n)) {
            computeCurvature(static_cast<int>(n));
            stale[n] = true;
        }
    }
    if (changed & bit(P::legato)) tracker.clear(legato);
    for (int k = 0; k < 3; ++k)
        if (stale[k]) computeSegment(k, N);
}

template <int N>
void EnvelopeGeneratorModuleKernel::renderBlock(MIDIMessageVector& midi, LaneVoiceState& voices,
                                                RenderBlock& b) {
    // Any parameter that moves within the block renders it frame by frame.
    if (renderFrameByFrame<N>(midi, voices, b, 0)) return;
    const uint64_t changed = beginBlock<N>(voices, b, 0);
    if (changed != 0) applyChanges<N>(changed);
    // Voices beyond the lane's keep their outputs (a modulator of few voices may still push
    // for the current voice).
    std::array<std::array<double, 8>, RenderBlock::maxFrames> outputs;
    if (!enabled) {
        for (int v = 0; v < N; ++v) output[v] = 0.0;
        for (int f = 0; f < b.frames; ++f) outputs[f] = output;
        pushModulationBlock<N>(b, outputs.data(), true);
        return;
    }

    if (b.startsStretch) {
        if (voices.laneType == ModuleLaneType::instrument) {
            for (const VoiceEvent& event : voices.voiceEvents) {
                if (event.voice >= static_cast<uint64_t>(N)) continue;
                const int v = static_cast<int>(event.voice);
                if (!event.on)
                    releaseVoice(v);
                else if (event.wasIdle || !legato)
                    triggerVoice(v);
            }
        } else {
            switch (tracker.process(midi)) {
            case NoteGateTracker::opened:
                triggerVoice(0);
                break;
            case NoteGateTracker::closed:
                releaseVoice(0);
                break;
            default:
                break;
            }
        }
    }

    const bool inStep = voicesInStep<N>();
    const bool held = inStep && (idle[0] || sustaining[0]);
    if (held) {
        // Every voice holds its level all block long (only a voice event, at a stretch's start,
        // moves it on): one output row for every frame.
        value[0] = idle[0] ? levels[2][0] : levels[1][0];
        const double y = biased ? value[0] - levels[1][0] : value[0];
        std::array<double, 8> row = output;
        for (int v = 0; v < N; ++v) {
            row[v] = y;
            value[v] = value[0];
        }
        for (int f = 0; f < b.frames; ++f) outputs[f] = row;
    } else if (inStep) {
        // Notes struck together (or none): one envelope serves every voice.
        for (int f = 0; f < b.frames; ++f) {
            if (idle[0])
                value[0] = levels[2][0];
            else if (sustaining[0])
                value[0] = levels[1][0];
            else
                advance(0);
            std::array<double, 8>& out = outputs[f];
            out = output;
            const double y = biased ? value[0] - levels[1][0] : value[0];
            for (int v = 0; v < N; ++v) out[v] = y;
        }
        for (int v = 1; v < N; ++v) {
            value[v] = value[0];
            startValue[v] = startValue[0];
            segmentCoefficient[v] = segmentCoefficient[0];
            decay[v] = decay[0];
            stage[v] = stage[0];
            previousStage[v] = previousStage[0];
            nextStage[v] = nextStage[0];
            idle[v] = idle[0];
            sustaining[v] = sustaining[0];
            looping[v] = looping[0];
        }
    } else {
        for (int v = 0; v < N; ++v) refreshView(v);
        advanceBlock<N>(b.frames, outputs.data());
    }
    output = outputs[b.frames - 1];
    pushModulationBlock<N>(b, outputs.data(), held);
}

namespace {

/// The bits in which any of the first N entries differs from the first (0: all alike).
template <int N, class T>
[[gnu::always_inline]] inline uint64_t spreadOf(const std::array<T, 8>& values) {
    using Bits = std::conditional_t<sizeof(T) == 8, uint64_t,
                                    std::conditional_t<sizeof(T) == 4, uint32_t, uint8_t>>;
    const auto first = std::bit_cast<Bits>(values[0]);
    Bits differ = 0;
    for (int v = 0; v < N; ++v) differ |= std::bit_cast<Bits>(values[v]) ^ first;
    return differ;
}

/// spreadOf of eight voices on four-word vectors: the array's words against its first entry
/// repeated over a word.
template <class T>
[[gnu::always_inline]] inline mask4 spreadOf8(const std::array<T, 8>& values, uint64_t first) {
    constexpr std::size_t words = sizeof values / sizeof(uint64_t);
    const mask4 repeated{int64_t(first), int64_t(first), int64_t(first), int64_t(first)};
    mask4 differ{};
    for (std::size_t w = 0; w < words; w += 4) {
        mask4 x;
        std::memcpy(&x, reinterpret_cast<const char*>(values.data()) + w * 8, sizeof x);
        differ |= x ^ repeated;
    }
    return differ;
}
[[gnu::always_inline]] inline mask4 spreadOf8(const std::array<double, 8>& values) {
    return spreadOf8(values, std::bit_cast<uint64_t>(values[0]));
}
[[gnu::always_inline]] inline mask4 spreadOf8(const std::array<int32_t, 8>& values) {
    const auto first = std::bit_cast<uint32_t>(values[0]);
    return spreadOf8(values, uint64_t{first} << 32 | first);
}
[[gnu::always_inline]] inline uint64_t spreadOf8(const std::array<bool, 8>& values) {
    uint64_t x;
    std::memcpy(&x, values.data(), sizeof x);
    return x ^ (uint64_t{std::bit_cast<uint8_t>(values[0])} * 0x0101010101010101u);
}

} // namespace

/// Every array folded into one word (or vector) of differing bits, without a branch per voice.
/// Cloned for AVX: eight voices' doubles in two vectors.
template <int N> VEMO_AVX_CLONES bool EnvelopeGeneratorModuleKernel::voicesInStep() const {
    if constexpr (N == 1) {
        return false;
    } else if constexpr (N == 8) {
        mask4 differ = spreadOf8(value) | spreadOf8(startValue) | spreadOf8(segmentCoefficient) |
                       spreadOf8(decay) | spreadOf8(stage) | spreadOf8(previousStage) |
                       spreadOf8(nextStage);
        for (int k = 0; k < 3; ++k)
            differ |= spreadOf8(levels[k]) | spreadOf8(amplitude[k]) | spreadOf8(factor[k]) |
                      spreadOf8(decayLimit[k]);
        const uint64_t flags = spreadOf8(idle) | spreadOf8(sustaining) | spreadOf8(looping);
        return !anyLane(differ) && flags == 0;
    } else {
        uint64_t differ = spreadOf<N>(value) | spreadOf<N>(startValue) |
                          spreadOf<N>(segmentCoefficient) | spreadOf<N>(decay) |
                          spreadOf<N>(stage) | spreadOf<N>(previousStage) | spreadOf<N>(nextStage) |
                          spreadOf<N>(idle) | spreadOf<N>(sustaining) | spreadOf<N>(looping);
        for (int k = 0; k < 3; ++k)
            differ |= spreadOf<N>(levels[k]) | spreadOf<N>(amplitude[k]) | spreadOf<N>(factor[k]) |
                      spreadOf<N>(decayLimit[k]);
        return differ == 0;
    }
}

void EnvelopeGeneratorModuleKernel::refreshView(int v) {
    const int k = stage[v];
    viewEnd[v] = levels[k][v];
    viewFactor[v] = factor[k][v];
    viewLimit[v] = decayLimit[k][v];
    viewPositive[v] = curvature[k] > 0.0 ? -1 : 0;
    viewIdle[v] = idle[v] ? -1 : 0;
    viewSustaining[v] = sustaining[v] ? -1 : 0;
}

/// Four voices per vector where every voice runs on in its segment; a voice that reaches the
/// end of its segment (or has to mend its decay) takes the scalar advance from the same state.
/// Cloned for AVX; no fused multiply-add, so every lane rounds as the scalar advance.
template <int N>
VEMO_AVX_CLONES void
EnvelopeGeneratorModuleKernel::advanceBlock(int frames, std::array<double, 8>* outputRows) {
    using V = VoicesOf<N>;
    using M = MaskOf<V>;
    constexpr int W = voiceWidth<N>;
    for (int f = 0; f < frames; ++f) {
        std::array<double, 8>& out = outputRows[f];
        out = output;
        for (int v0 = 0; v0 < N; v0 += W) {
            const V m = loadVoices<V>(&decay[v0]);
            const V a = loadVoices<V>(&segmentCoefficient[v0]);
            const V end = loadVoices<V>(&viewEnd[v0]);
            const M positive = loadMask<V>(&viewPositive[v0]);
            const M idleVoice = loadMask<V>(&viewIdle[v0]);
            const M sustainingVoice = loadMask<V>(&viewSustaining[v0]);
            const M inRange = positive ? ((m >= 0.0) & (m <= 1.0)) : (m >= 1.0);
            const V y = loadVoices<V>(&startValue[v0]) + a * (1.0 - m);
            const M rising = (a > 0.0) == positive;
            const M finite = (y - y) == 0.0;
            const M beforeEnd = finite & (rising ? (y < end) : (y > end));
            const V limit = loadVoices<V>(&viewLimit[v0]);
            const M outOfTime = positive ? (m <= limit) : (m >= limit);
            const M runsOn = inRange & (a != 0.0) & beforeEnd & notMask(outOfTime);
            const M advancing = notMask(idleVoice | sustainingVoice);
            const M ends = advancing & notMask(runsOn);
            const V held =
                idleVoice ? loadVoices<V>(&levels[2][v0]) : loadVoices<V>(&levels[1][v0]);
            const V now = loadVoices<V>(&value[v0]);
            storeVoices(&value[v0], advancing ? (runsOn ? y : now) : held);
            storeVoices(&decay[v0], (advancing & runsOn) ? m * loadVoices<V>(&viewFactor[v0]) : m);
            if (anyLane(ends)) {
                for (int v = v0; v < v0 + W; ++v) {
                    bool voiceEnds;
                    if constexpr (W == 1)
                        voiceEnds = ends;
                    else
                        voiceEnds = ends[v - v0] != 0;
                    if (!voiceEnds) continue;
                    advance(v);
                    refreshView(v);
                }
            }
        }
        for (int v = 0; v < N; ++v) out[v] = biased ? value[v] - levels[1][v] : value[v];
    }
}

template void EnvelopeGeneratorModuleKernel::renderBlock<1>(MIDIMessageVector&, LaneVoiceState&,
                                                            RenderBlock&);
template void EnvelopeGeneratorModuleKernel::renderBlock<2>(MIDIMessageVector&, LaneVoiceState&,
                                                            RenderBlock&);
template void EnvelopeGeneratorModuleKernel::renderBlock<4>(MIDIMessageVector&, LaneVoiceState&,
                                                            RenderBlock&);
template void EnvelopeGeneratorModuleKernel::renderBlock<8>(MIDIMessageVector&, LaneVoiceState&,
                                                            RenderBlock&);

std::unique_ptr<ModuleAdapter> makeEnvelopeGeneratorModuleAdapter() {
    return makeModuleAdapterFor<EnvelopeGeneratorModuleKernel>();
}

} // namespace vemo
