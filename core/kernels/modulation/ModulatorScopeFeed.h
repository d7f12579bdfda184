#pragma once

#include "core/engine/SPSCRing.h"

#include <cstdint>

namespace vemo {

/// Hands a modulator's output to its editor's oscilloscope about 80 times a second through a
/// lock-free ring. The render thread ticks it every sample; the main thread pulls one value at a
/// time and keeps it in a holder of its own.
class ModulatorScopeFeed {
public:
    static constexpr uint32_t capacity = 240;
    /// Values per second that reach the ring.
    static constexpr double rate = 80.0;

    ModulatorScopeFeed() { ring.resize(capacity); }

    /// Empties the ring and restarts the count; `samplesPerValue` is the sample rate / 80
    /// (whole or not, as the owner keeps it).
    void reset(double samplesPerValue) {
        ring.reset();
        counter = 0.0;
        interval = samplesPerValue;
    }

    /// Render thread, once per processed sample.
    void tick(double value) {
        if (counter > interval) {
            ring.pushOverwriting(value);
            counter -= interval;
        }
        counter += 1.0;
    }

    /// Main thread: the oldest value not yet pulled, or null when none waits.
    const void* pull() {
        const auto value = ring.pop();
        if (!value) return nullptr;
        holder = *value;
        return &holder;
    }

private:
    SPSCRing<double> ring;
    double interval = 0.0;
    double counter = 0.0;
    double holder = 0.0;
};

} // namespace vemo
