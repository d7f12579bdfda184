#pragma once

// The building blocks of the reverb: eight-channel power-of-two rings, the eight-channel diffusion
// stage, the high shelf of the feedback paths, the feedback delay network and the engine joining
// them. Rings are sized on the main thread (`allocate`); everything else runs without allocating.

#include "core/engine/FastMath.h"
#include "core/engine/RandomState.h"
#include "core/engine/VemoMath.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace vemo {

/// Eight channels side by side, four to a vector.
struct ReverbChannels {
    double4 lo; ///< channels 0...3
    double4 hi; ///< channels 4...7
};
VEMO_VECTOR_INLINE ReverbChannels loadChannels(const double* p) {
    return {load4(p), load4(p + 4)};
}
VEMO_VECTOR_INLINE void storeChannels(double* p, ReverbChannels v) {
    store4(p, v.lo);
    store4(p + 4, v.hi);
}

/// Eight rings of doubles stepping together, one after the other: channel c's sample of frame i
/// lies at c * stride + i. The capacity in frames is a power of two; indices are always masked.
///
/// Each channel on its own ring, rather than a frame's eight samples side by side, because each
/// channel reads at its own delay: a channel's successive reads then fall in one cache line
/// eight frames long instead of a line per frame, and a diffuser redrawing its delays every
/// sample (a modulated Room Size) keeps each channel's reads within its eighth of the stage time
/// in an eighth of the memory. Eight reverbs of a large patch no longer stream their rings from
/// beyond the core's cache line by line.
class ReverbRing {
public:
    static constexpr int channels = 8;
    /// Doubles between one channel's ring and the next beyond the capacity: a cache line, so
    /// that the eight writes of a frame, a power of two apart otherwise, fall in different sets.
    static constexpr int32_t padding = 8;
    typedef uint32_t position8 __attribute__((vector_size(32)));

    ReverbRing() { allocate(1); }

    /// Main thread: a capacity strictly greater than `length` frames (the smallest such power
    /// of two), silent, write index 0.
    void allocate(int32_t length) {
        int32_t capacity = 1;
        while (capacity <= length && capacity < (int32_t{1} << 29)) capacity <<= 1;
        const std::size_t size = std::size_t(capacity + padding) * channels;
        if (size != samples.size())
            samples.assign(size, 0.0);
        else
            std::fill(samples.begin(), samples.end(), 0.0);
        mask = capacity - 1;
        for (int c = 0; c < channels; ++c) start[c] = uint32_t(c * (capacity + padding));
        writeIndex = 0;
    }
    void clear() {
        std::fill(samples.begin(), samples.end(), 0.0);
        writeIndex = 0;
    }
    /// Steps the write index and stores one frame there.
    VEMO_VECTOR_INLINE void write(ReverbChannels v) {
        writeIndex = (writeIndex + 1) & mask;
        const position8 at = uint32_t(writeIndex) + start;
        double* s = samples.data();
        for (int c = 0; c < 4; ++c) s[at[c]] = v.lo[c];
        for (int c = 0; c < 4; ++c) s[at[c + 4]] = v.hi[c];
    }
    /// Every channel's sample written its own delay before the newest frame (0: the newest).
    /// The eight positions are taken together in vector registers, unsigned (the capacity keeps
    /// them below 2^32), so that each of the eight loads takes its position as it stands.
    VEMO_VECTOR_INLINE ReverbChannels read(const std::array<int32_t, 8>& delays) const {
        position8 delay;
        std::memcpy(&delay, delays.data(), sizeof delay);
        const position8 at = ((uint32_t(writeIndex) - delay) & uint32_t(mask)) + start;
        const double* s = samples.data();
        double r[channels];
        for (int c = 0; c < channels; ++c) r[c] = s[at[c]];
        return loadChannels(r);
    }

    /// Asks the cache for the lines a frame's `read(delays)` will load. A modulated
    /// Room Size redraws the diffusers' delays every sample, at random within each channel's
    /// span, so the hardware cannot foresee them: asking for all of them at the frame's start
    /// lets the misses of every ring overlap instead of following the stages one by one.
    /// `written`: frames the write index moves before those reads (a diffuser, which writes
    /// before it reads, 1; more to ask for reads of later frames at the present delays).
    VEMO_VECTOR_INLINE void prefetch(const std::array<int32_t, 8>& delays, uint32_t written) const {
        position8 delay;
        std::memcpy(&delay, delays.data(), sizeof delay);
        const position8 at = ((uint32_t(writeIndex) + written - delay) & uint32_t(mask)) + start;
        const double* s = samples.data();
        for (int c = 0; c < channels; ++c) __builtin_prefetch(s + at[c]);
    }

    /// Asks the cache for the lines the writes reach `ahead` frames from now, once a line (of
    /// any eight successive positions one is a multiple of eight). The writes of every ring
    /// and channel are more streams than the hardware follows, and a line last written a
    /// capacity ago has left the cache.
    VEMO_VECTOR_INLINE void prefetchWrites(uint32_t ahead) const {
        const uint32_t next = uint32_t(writeIndex) + ahead;
        if ((next & 7) != 0) return;
        const position8 at = (next & uint32_t(mask)) + start;
        const double* s = samples.data();
        for (int c = 0; c < channels; ++c) __builtin_prefetch(s + at[c], 1);
    }

    int32_t writeIndex = 0;
    int32_t mask = 0;  ///< capacity in frames - 1
    position8 start{}; ///< where each channel's ring begins
    std::vector<double> samples;
};

/// One diffusion stage: eight delays spread over the stage time, an orthonormal Hadamard mix
/// and random polarity flips. Draws from its own generator, seeded once at construction.
class ReverbDiffuser {
public:
    static constexpr int channels = 8;

    ReverbDiffuser() { seedRandomState(random); }

    /// Main thread: room for the longest time this stage can be given, at this rate.
    void allocate(double rate, double maxTime) {
        ring.allocate(static_cast<int32_t>(maxTime * rate + 1.0));
    }
    /// New polarities and new delays from the present time (the rings keep their content).
    void configure(double rate) {
        sampleRate = rate;
        for (int c = 0; c < channels; ++c) polarity[c] = nextUniform(random) < 0.5 ? 1.0 : -1.0;
        computeDelays();
    }
    /// Eight new draws: channel c's delay lies in the c-th eighth of the stage time.
    void computeDelays() {
        const double eighth = time * sampleRate / channels;
        for (int c = 0; c < channels; ++c) {
            const double lo = c * eighth;
            const double hi = (c + 1) * eighth;
            const double u = nextUniform(random);
            delays[c] = std::clamp(static_cast<int32_t>(lo + u * (hi - lo)), 0, ring.mask);
        }
    }
    /// One frame through the stage.
    VEMO_VECTOR_INLINE ReverbChannels process(ReverbChannels v) {
        ring.write(v);
        ReverbChannels r = ring.read(delays);
        hadamard(r);
        constexpr double scale = 0.3535533905932738; // 1 / sqrt(8)
        const ReverbChannels sign = loadChannels(polarity.data());
        return {r.lo * scale * sign.lo, r.hi * scale * sign.hi};
    }

    /// Unnormalised Hadamard transform in natural (Sylvester) order: three butterfly layers,
    /// each entry i becoming a + b and entry i + span a - b (a = entry i, b = entry i + span).
    VEMO_VECTOR_INLINE static void hadamard(ReverbChannels& r) {
        r.lo = butterflies1(r.lo);
        r.hi = butterflies1(r.hi);
        r.lo = butterflies2(r.lo);
        r.hi = butterflies2(r.hi);
        const double4 a = r.lo;
        const double4 b = r.hi;
        r.lo = a + b;
        r.hi = a - b;
    }
    static void hadamard(std::array<double, 8>& r) {
        ReverbChannels v = loadChannels(r.data());
        hadamard(v);
        storeChannels(r.data(), v);
    }
    /// Span 1 within a vector: lanes 0 and 2 take a + b, lanes 1 and 3 a - b.
    VEMO_VECTOR_INLINE static double4 butterflies1(double4 v) {
        const double4 swapped = __builtin_shufflevector(v, v, 1, 0, 3, 2);
        return __builtin_shufflevector(v + swapped, swapped - v, 0, 5, 2, 7);
    }
    /// Span 2 within a vector: lanes 0 and 1 take a + b, lanes 2 and 3 a - b.
    VEMO_VECTOR_INLINE static double4 butterflies2(double4 v) {
        const double4 swapped = __builtin_shufflevector(v, v, 2, 3, 0, 1);
        return __builtin_shufflevector(v + swapped, swapped - v, 0, 1, 6, 7);
    }

    std::array<int32_t, 8> delays{}; ///< samples
    ReverbRing ring;
    std::array<double, 8> polarity{1, 1, 1, 1, 1, 1, 1, 1};
    double time = 0.05; ///< seconds
    double sampleRate = 44100.0;
    RandomState random{};
};

/// First-order high shelf on eight channels: gain 1 at DC and `decayFactor` at Nyquist.
class ReverbHighShelf {
public:
    void computeCoefficients() {
        const double r = decayFactor;
        const double d = 1.0 / (1.0 + r * g);
        b0 = (r + r * g) * d;
        b1 = (r * g - r) * d;
        a1 = (r * g - 1.0) * d;
    }
    /// Prewarped corner, kept below 0.49 of the sample rate where the tangent stays positive.
    void setFrequency(double hz) { g = tanpi(clampNum(hz / sampleRate, 0.0, 0.49)); }
    /// One frame of the eight channels.
    VEMO_VECTOR_INLINE ReverbChannels process(ReverbChannels x) {
        const ReverbChannels xp = loadChannels(x1.data());
        const ReverbChannels yp = loadChannels(y1.data());
        const ReverbChannels y{b0 * x.lo + b1 * xp.lo - a1 * yp.lo,
                               b0 * x.hi + b1 * xp.hi - a1 * yp.hi};
        storeChannels(x1.data(), x);
        storeChannels(y1.data(), y);
        return y;
    }

    double g = 0.0; ///< prewarped frequency
    double decayFactor = 0.0;
    double b0 = 1.0;
    double b1 = 0.0;
    double a1 = 0.0;
    double sampleRate = 0.0;
    std::array<double, 8> x1{};
    std::array<double, 8> y1{};
};

/// Eight delay lines with Householder mixing and a high shelf in every feedback path.
class ReverbFeedbackNetwork {
public:
    static constexpr int channels = 8;
    /// The longest Room Size, seconds.
    static constexpr double maxRoomSize = 0.5;
    /// Line c's delay in room sizes, 2^(c/8): taken once, since a modulated Room Size sets the
    /// delays every sample.
    static inline const std::array<double, 8> lineScale = [] {
        std::array<double, 8> scale;
        for (int c = 0; c < channels; ++c) scale[c] = std::exp2(c / 8.0);
        return scale;
    }();

    void allocate(double rate) {
        const double longest = maxRoomSize * std::exp2(7.0 / 8.0) * rate + 1.0;
        ring.allocate(static_cast<int32_t>(longest));
    }
    /// The eight delays computed side by side and stored whole: the reads that follow load
    /// them as one vector, which a store of each delay on its own would hold up.
    void computeDelays() {
        typedef int32_t index4 __attribute__((vector_size(16)));
        typedef int32_t index8 __attribute__((vector_size(32)));
        const double4 size = double4{} + roomSize * sampleRate;
        const index4 zero{};
        const index4 mask = index4{} + ring.mask;
        index4 half[2];
        for (int h = 0; h < 2; ++h) {
            const index4 d =
                __builtin_convertvector(size * load4(&lineScale[std::size_t(4 * h)]), index4);
            half[h] = d < zero ? zero : (d > mask ? mask : d);
        }
        const index8 all = __builtin_shufflevector(half[0], half[1], 0, 1, 2, 3, 4, 5, 6, 7);
        std::memcpy(delays.data(), &all, sizeof all);
    }
    /// 60 dB lost over decay seconds, a pass through the network taken as 1.5 room sizes. A
    /// modulated Room Size sets it every sample: the polynomial exponential, not the library's.
    void computeGain() {
        constexpr double ln10 = 2.302585092994046;
        gain = expFast(ln10 * (0.05 * (-60.0 / (decay / (1.5 * roomSize)))));
    }

    /// One frame: returns the line outputs (before this frame is stored).
    VEMO_VECTOR_INLINE ReverbChannels process(ReverbChannels x) {
        const ReverbChannels o = ring.read(delays);
        const ReverbChannels h = shelf.process(o);
        // Summed channel after channel, as a scalar loop would.
        double sum = 0.0;
        for (int c = 0; c < 4; ++c) sum += h.lo[c];
        for (int c = 0; c < 4; ++c) sum += h.hi[c];
        const double s = 0.25 * sum;
        ring.write({x.lo + gain * (h.lo - s), x.hi + gain * (h.hi - s)});
        return o;
    }

    std::array<int32_t, 8> delays{};
    ReverbRing ring;
    ReverbHighShelf shelf;
    double gain = 0.85;     ///< per pass
    double roomSize = 0.05; ///< seconds
    double decay = 1.0;     ///< seconds to lose 60 dB
    double sampleRate = 44100.0;
};

/// The diffusion chain (early reflections) feeding the feedback network (late reverberation).
class ReverbEngine {
public:
    static constexpr int stages = 4;
    /// Stage k's time in room sizes, 0.5^(k+1) (exact powers of two).
    static constexpr std::array<double, 4> stageShare = {0.5, 0.25, 0.125, 0.0625};

    /// Largest stage time: the longest Room Size times the stage's share.
    static double maxStageTime(int k) {
        return ReverbFeedbackNetwork::maxRoomSize * stageShare[std::size_t(k)];
    }

    /// Every ring and the shelf state silent.
    void clear() {
        network.ring.clear();
        for (ReverbDiffuser& stage : diffusers) stage.ring.clear();
        network.shelf.x1.fill(0.0);
        network.shelf.y1.fill(0.0);
    }

    /// One frame: eight input channels to early and late parts, mixed by the two gains.
    VEMO_VECTOR_INLINE ReverbChannels process(ReverbChannels v) {
        constexpr uint32_t ahead = 16; // frames
        for (const ReverbDiffuser& stage : diffusers) {
            stage.ring.prefetch(stage.delays, 1);
            stage.ring.prefetchWrites(ahead);
        }
        // The network's delays move only with the Room Size: its reads stream, asked for ahead.
        network.ring.prefetch(network.delays, ahead);
        network.ring.prefetchWrites(ahead);
        ReverbChannels early{double4{}, double4{}};
        double weight = 1.0;
        for (ReverbDiffuser& stage : diffusers) {
            v = stage.process(v);
            early.lo += weight * v.lo;
            early.hi += weight * v.hi;
            weight *= 0.5;
        }
        const ReverbChannels late = network.process(v);
        return {reflectGain * early.lo + diffuseGain * late.lo,
                reflectGain * early.hi + diffuseGain * late.hi};
    }

    /// Every stage's eight delay draws at once, the same as each stage's computeDelays(): the
    /// four generators side by side in vectors, one stage a lane. A modulated Room Size redraws
    /// them every sample.
    [[gnu::always_inline]] void computeStageDelays() {
        typedef uint64_t word4 __attribute__((vector_size(32)));
        typedef int32_t index4 __attribute__((vector_size(16)));
        ReverbDiffuser& d0 = diffusers[0];
        ReverbDiffuser& d1 = diffusers[1];
        ReverbDiffuser& d2 = diffusers[2];
        ReverbDiffuser& d3 = diffusers[3];
        word4 s[4];
        for (std::size_t j = 0; j < 4; ++j)
            s[j] = word4{d0.random[j], d1.random[j], d2.random[j], d3.random[j]};
        const double4 time{d0.time, d1.time, d2.time, d3.time};
        const double4 rate{d0.sampleRate, d1.sampleRate, d2.sampleRate, d3.sampleRate};
        const double4 eighth = time * rate / double(ReverbDiffuser::channels);
        const index4 mask{d0.ring.mask, d1.ring.mask, d2.ring.mask, d3.ring.mask};
        const index4 zero{};
        index4 channel[ReverbDiffuser::channels]; // lane k: stage k's delay of the channel
        for (int c = 0; c < ReverbDiffuser::channels; ++c) {
            // nextRandom, lane by lane.
            const word4 result = s[0] + s[3];
            const word4 t = s[1] << 17;
            s[2] ^= s[0];
            s[3] ^= s[1];
            s[1] ^= s[2];
            s[0] ^= s[3];
            s[2] ^= t;
            s[3] = (s[3] << 45) | (s[3] >> 19);
            // nextUniform: the top 53 bits as a double, exactly (the high and low words each
            // placed in a double's mantissa, their sum exact below 2^53), times 2^-53.
            const word4 x = result >> 11;
            const double4 high = (double4)((x >> 32) | 0x4530000000000000) - 0x1p84;
            const double4 low = (double4)((x & 0xffffffff) | 0x4330000000000000) - 0x1p52;
            const double4 u = (high + low) * 0x1p-53;
            const double4 lo = double(c) * eighth;
            const double4 hi = double(c + 1) * eighth;
            index4 delay = __builtin_convertvector(lo + u * (hi - lo), index4);
            delay = delay < zero ? zero : delay;
            delay = delay > mask ? mask : delay;
            channel[c] = delay;
        }
        // Channels into stages: each stage's eight delays stored whole, as its reads load them
        // (eight stores of one delay each would hold those loads up until they retire).
        typedef int32_t index8 __attribute__((vector_size(32)));
        const index8 t0 = __builtin_shufflevector(channel[0], channel[4], 0, 1, 2, 3, 4, 5, 6, 7);
        const index8 t1 = __builtin_shufflevector(channel[1], channel[5], 0, 1, 2, 3, 4, 5, 6, 7);
        const index8 t2 = __builtin_shufflevector(channel[2], channel[6], 0, 1, 2, 3, 4, 5, 6, 7);
        const index8 t3 = __builtin_shufflevector(channel[3], channel[7], 0, 1, 2, 3, 4, 5, 6, 7);
        const index8 u0 = __builtin_shufflevector(t0, t1, 0, 8, 1, 9, 4, 12, 5, 13);
        const index8 u1 = __builtin_shufflevector(t0, t1, 2, 10, 3, 11, 6, 14, 7, 15);
        const index8 u2 = __builtin_shufflevector(t2, t3, 0, 8, 1, 9, 4, 12, 5, 13);
        const index8 u3 = __builtin_shufflevector(t2, t3, 2, 10, 3, 11, 6, 14, 7, 15);
        const index8 stage[4] = {
            __builtin_shufflevector(u0, u2, 0, 1, 8, 9, 4, 5, 12, 13),
            __builtin_shufflevector(u0, u2, 2, 3, 10, 11, 6, 7, 14, 15),
            __builtin_shufflevector(u1, u3, 0, 1, 8, 9, 4, 5, 12, 13),
            __builtin_shufflevector(u1, u3, 2, 3, 10, 11, 6, 7, 14, 15),
        };
        std::memcpy(d0.delays.data(), &stage[0], sizeof stage[0]);
        std::memcpy(d1.delays.data(), &stage[1], sizeof stage[1]);
        std::memcpy(d2.delays.data(), &stage[2], sizeof stage[2]);
        std::memcpy(d3.delays.data(), &stage[3], sizeof stage[3]);
        for (std::size_t j = 0; j < 4; ++j) {
            d0.random[j] = s[j][0];
            d1.random[j] = s[j][1];
            d2.random[j] = s[j][2];
            d3.random[j] = s[j][3];
        }
    }

    ReverbFeedbackNetwork network;
    std::array<ReverbDiffuser, 4> diffusers;
    double reflectGain = 1.0; ///< the "Reflect" parameter
    double diffuseGain = 1.0; ///< the "Diffuse" parameter
};

} // namespace vemo
