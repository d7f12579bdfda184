#pragma once

#include "core/engine/FastMath.h"
#include "core/engine/VemoMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace vemo {

/// A mono delay with a fractional, linearly interpolated read position and an optional one-pole
/// glide of the delay time. The buffer is sized on the main thread (`resize`), never while
/// processing; `clear` and `process` never allocate.
class DelayLine {
public:
    /// The largest double below 1: keeps an interpolation fraction from reaching the next sample.
    static constexpr double almostOne = 0x1.fffffffffffffp-1;

    /// Main thread, outside the graph lock: room for delays of up to maxDelaySamples samples
    /// (the line holds one sample more). Leaves the line cleared.
    void resize(int32_t maxDelaySamples) {
        const int32_t n = std::max(maxDelaySamples, int32_t{0}) + 1;
        if (static_cast<std::size_t>(n) != samples.size()) {
            samples.assign(std::size_t(n), 0.0);
            holdsSignal = false;
        }
        size = n;
        clear();
    }

    /// Silence, write position at the start, and the glide restarting from the present `delay`.
    void clear() {
        writeIndex = 0;
        output = 0.0;
        smoothedDelay = delay;
        // A line that was never written since its last clear is still silent: skipping the fill
        // keeps the reset of a freshly inserted 12-second line from stalling the graph lock.
        if (holdsSignal) std::fill(samples.begin(), samples.end(), 0.0);
        holdsSignal = false;
    }

    /// The longest delay the buffer can give, in samples.
    double maxDelay() const { return size > 0 ? double(size - 1) : 0.0; }

    /// Writes x and reads the delayed value into `output`. A delay of 0 returns x itself; delays
    /// are clamped to the buffer, so a line that was never sized reads silence.
    void process(double x) {
        if (size <= 0) {
            output = 0.0;
            return;
        }
        holdsSignal = true;
        samples[std::size_t(writeIndex)] = x;
        double d = delay;
        if (smoothDelay) {
            d = smoothingA * delay + smoothingB * smoothedDelay;
            d = clampNum(d, 0.0, maxDelay());
            smoothedDelay = d;
        } else {
            d = clampNum(d, 0.0, maxDelay());
        }
        const double sizeAsDouble = size;
        const double pos = double(writeIndex) - d + sizeAsDouble;
        // The write index and the clamped delay both lie in [0, size - 1], so pos lies in
        // [1, 2 size - 1]: one conditional step wraps each index, no division.
        const int32_t whole = static_cast<int32_t>(pos);
        const int32_t i = whole >= size ? whole - size : whole;
        const int32_t j = i + 1 < size ? i + 1 : 0;
        const double frac = std::min(pos - floorFast(pos), almostOne);
        const double a = samples[std::size_t(i)];
        output = a + frac * (samples[std::size_t(j)] - a);
        writeIndex = writeIndex + 1 < size ? writeIndex + 1 : 0;
    }

    /// Sets the glide so that each call moves the used delay by the fraction (1 - x) of the way
    /// to `delay`; x = 0 switches the glide off.
    void setGlide(double x) {
        smoothDelay = x > 0.0;
        smoothingA = 1.0 - x;
        smoothingB = x;
    }

    std::vector<double> samples; ///< circular buffer of `size` samples
    int32_t size = 0;            ///< maximum delay + 1
    int32_t writeIndex = 0;      ///< index of the most recently written sample
    double delay = 0.0;          ///< wanted delay in samples, set by the owner
    double output = 0.0;         ///< value read by the last process
    bool smoothDelay = false;
    double smoothingA = 0.0; ///< glide: used = a * delay + b * previous used
    double smoothingB = 0.0;
    double smoothedDelay = 0.0; ///< the glided delay actually used

private:
    bool holdsSignal = false; ///< written since the last clear
};

/// Four mono delays of one length that share their write position, written and read together on
/// one vector, each lane giving the bits a `DelayLine` without glide gives. Sized on the main
/// thread (`resize`); `clear` and `process` never allocate.
class DelayLines4 {
public:
    /// Main thread: room for delays of up to maxDelaySamples samples in every lane. Leaves the
    /// lines cleared.
    void resize(int32_t maxDelaySamples) {
        const int32_t n = std::max(maxDelaySamples, int32_t{0}) + 1;
        if (static_cast<std::size_t>(n) != samples.size()) {
            samples.assign(4 * std::size_t(n), 0.0);
            holdsSignal = false;
        }
        size = n;
        clear();
    }

    /// Silence and the write position at the start.
    void clear() {
        writeIndex = 0;
        output = double4{};
        if (holdsSignal) std::fill(samples.begin(), samples.end(), 0.0);
        holdsSignal = false;
    }

    /// The longest delay the buffer can give, in samples.
    double maxDelay() const { return size > 0 ? double(size - 1) : 0.0; }

    /// Writes x, one sample a lane, and reads each lane's delayed value into `output`; the
    /// arithmetic of `DelayLine::process` lane by lane. x comes by reference: a call from an AVX
    /// clone that stays out of line (as every call does in an unoptimised build) reaches the one
    /// plain copy of this function, which would read a vector passed by value from the stack
    /// while the clone left it in a register.
    void process(const double4& x) {
        if (size <= 0) {
            output = double4{};
            return;
        }
        holdsSignal = true;
        // Frames are copied in and out, so the buffer needs no more than a double's alignment.
        __builtin_memcpy(&samples[4 * std::size_t(writeIndex)], &x, sizeof x);
        const double4 d = clampNum(delay, 0.0, maxDelay());
        const double sizeAsDouble = size;
        const double4 pos = double(writeIndex) - d + sizeAsDouble;
        typedef int32_t int4 __attribute__((vector_size(16)));
        const int4 whole = __builtin_convertvector(pos, int4);
        const int4 n = {size, size, size, size};
        const int4 i = whole >= n ? whole - n : whole;
        const int4 j = i + 1 < n ? i + 1 : 0;
        const double4 f = pos - floorFast(pos);
        constexpr double4 below1 = {DelayLine::almostOne, DelayLine::almostOne,
                                    DelayLine::almostOne, DelayLine::almostOne};
        const double4 frac = below1 < f ? below1 : f; // std::min lane by lane
        const double* s = samples.data();
        const double4 a = {s[4 * i[0]], s[4 * i[1] + 1], s[4 * i[2] + 2], s[4 * i[3] + 3]};
        const double4 b = {s[4 * j[0]], s[4 * j[1] + 1], s[4 * j[2] + 2], s[4 * j[3] + 3]};
        output = a + frac * (b - a);
        writeIndex = writeIndex + 1 < size ? writeIndex + 1 : 0;
    }

    std::vector<double> samples; ///< circular buffer of `size` frames of four lanes
    int32_t size = 0;            ///< maximum delay + 1
    int32_t writeIndex = 0;      ///< index of the most recently written frame
    double4 delay = {};          ///< wanted delays in samples, set by the owner
    double4 output = {};         ///< values read by the last process

private:
    bool holdsSignal = false; ///< written since the last clear
};

} // namespace vemo
