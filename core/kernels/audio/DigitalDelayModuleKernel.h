#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/engine/VemoMath.h"
#include "core/kernels/audio/DigitalDelayModuleParameters.h"
#include "core/kernels/audio/OnePoleFilter.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

namespace vemo {

/// Stereo echo with straight and ping-pong routings, free or tempo-synced time, low and high cut
/// inside the loop and feedback up to 200 % held in check by a hard clip at +-2 (+6 dBFS).
/// Time changes never jump: the time is sampled every 100 ms and the read position crossfades
/// from the old to the new time over that window. Works on the lane's first voice.
class DigitalDelayModuleKernel : public ModuleKernelPolymorphic<DigitalDelayModuleKernel> {
public:
    using P = DigitalDelayModuleParameter;

    /// Fractions of a whole note, indexed by Sync.
    static constexpr std::array<double, 9> syncFractions = {0.0,    0.0625, 0.125, 0.1875, 0.25,
                                                            0.3125, 0.375,  0.5,   1.0};
    /// The largest Offset; with a whole note at 40 BPM it sizes the buffer (12 seconds).
    static constexpr double maxOffset = 2.0;
    /// The loop is clamped here: +6 dBFS.
    static constexpr double clipLevel = 2.0;
    /// Loop values at or below this magnitude are stored as exact zeros.
    static constexpr double flushLevel = 1e-8;

    DigitalDelayModuleKernel();

    void allocateResources(double rate) override;
    void reset() override;
    const void* pullMetadata(uint64_t id) override;

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

    /// Delay in seconds for the present Sync, Time, Offset and tempo.
    double delayTimeSeconds() const;

    // Parameter variables.
    int32_t mode = 0;
    int32_t sync = 3;
    double time = 0.125;      ///< seconds
    double offset = 1.0;      ///< factor on the synced time
    double lowCut = 19.5;     ///< Hz
    double highCut = 19968.0; ///< Hz
    double feedback = 0.5;
    double mix = 0.3333333333333333;

    /// Stereo pairs, interleaved: frame i is (buffer[2i], buffer[2i + 1]).
    std::vector<double> buffer;
    int32_t bufferFrames = 0;     ///< N
    int32_t writeIndex = 0;       ///< frame of the newest pair
    double currentDelay = 0.0;    ///< samples
    double previousDelay = 0.0;   ///< samples
    double crossfadeLength = 0.0; ///< samples: one 100 ms window
    double crossfadeCounter = 0.0;
    bool started = false;
    bool clipped = false; ///< a clip happened in the running window
    /// `clipped` at the end of the previous window; read by the main thread.
    std::atomic<uint8_t> clipLatched{0};
    OnePoleFilter lowCutFilter{OnePoleFilterType::highPass};
    OnePoleFilter highCutFilter{OnePoleFilterType::lowPass};

private:
    double readDelayed(double delay, int channel) const;

    DigitalDelayModuleData pulled;
    bool holdsSignal = false; ///< buffer written since its last clear
};

template <int N>
void DigitalDelayModuleKernel::process(MIDIMessageVector&, LaneVoiceState& voices, double) {
    const uint64_t changed = beginProcess<N>(voices);
    if (changed & bit(P::lowCut)) {
        lowCutFilter.cutoff = double2{lowCut, lowCut};
        lowCutFilter.updateCoefficients();
    }
    if (changed & bit(P::highCut)) {
        highCutFilter.cutoff = double2{highCut, highCut};
        highCutFilter.updateCoefficients();
    }

    // The time is sampled once per window, whether or not the module is on.
    if (crossfadeCounter > crossfadeLength || !started) {
        crossfadeCounter = 0.0;
        double delay = delayTimeSeconds() * sampleRate;
        delay = clampNum(delay, 0.0, bufferFrames > 0 ? double(bufferFrames - 1) : 0.0);
        if (started) {
            previousDelay = currentDelay;
            currentDelay = delay;
        } else {
            currentDelay = previousDelay = delay;
            started = true;
        }
        clipLatched.store(clipped ? 1 : 0, std::memory_order_relaxed);
        clipped = false;
    }
    crossfadeCounter += 1.0;

    if (!enabled || bufferFrames <= 0) return;

    const double xL = voices.left[0];
    const double xR = voices.right[0];

    // Read before this sample is stored: a delay of D samples gives the input of D + 1 ago.
    const double p = std::min(crossfadeCounter / crossfadeLength, 1.0);
    double2 r;
    for (int c = 0; c < 2; ++c) {
        const double old = readDelayed(previousDelay, c);
        r[c] = old + (readDelayed(currentDelay, c) - old) * p;
    }
    double2 clippedRead;
    for (int c = 0; c < 2; ++c) clippedRead[c] = clampNum(r[c], -clipLevel, clipLevel);
    if (clippedRead[0] != r[0] || clippedRead[1] != r[1]) clipped = true;
    const double2 wet = highCutFilter.process(lowCutFilter.process(clippedRead));

    voices.left[0] = xL + mix * (wet[0] - xL);
    voices.right[0] = xR + mix * (wet[1] - xR);

    double storeL, storeR;
    switch (static_cast<DigitalDelayModuleParameterModeItem>(mode)) {
    case DigitalDelayModuleParameterModeItem::pingL:
        storeL = (xL + xR) + feedback * wet[1];
        storeR = wet[0];
        break;
    case DigitalDelayModuleParameterModeItem::pingR:
        storeL = wet[1];
        storeR = (xL + xR) + feedback * wet[0];
        break;
    default:
        storeL = xL + feedback * wet[0];
        storeR = xR + feedback * wet[1];
        break;
    }
    // "Not above" the flush level: a NaN from upstream is flushed too and never settles in.
    if (!(std::fabs(storeL) > flushLevel)) storeL = 0.0;
    if (!(std::fabs(storeR) > flushLevel)) storeR = 0.0;
    writeIndex = writeIndex + 1 < bufferFrames ? writeIndex + 1 : 0;
    buffer[2 * std::size_t(writeIndex)] = storeL;
    buffer[2 * std::size_t(writeIndex) + 1] = storeR;
    holdsSignal = true;
}

inline double DigitalDelayModuleKernel::readDelayed(double delay, int channel) const {
    const auto k = static_cast<int32_t>(delay);
    const double f = std::min(delay - floorFast(delay), 0x1.fffffffffffffp-1);
    const int32_t n = bufferFrames;
    const double a = buffer[2 * std::size_t((writeIndex + n - k) % n) + std::size_t(channel)];
    const double b = buffer[2 * std::size_t((writeIndex + n - k - 1) % n) + std::size_t(channel)];
    return a + f * (b - a);
}

} // namespace vemo
