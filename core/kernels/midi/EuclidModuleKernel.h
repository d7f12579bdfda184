#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/kernels/midi/EuclidModuleParameters.h"
#include "core/kernels/midi/EuclidPatternBuilder.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vemo {

/// Plays the notes held at its input on the event steps of a Euclidean rhythm locked to the
/// beat grid, accented events louder. Consumes the lane's note messages; the rest passes.
class EuclidModuleKernel : public ModuleKernelPolymorphic<EuclidModuleKernel> {
public:
    using Parameter = EuclidModuleParameter;

    EuclidModuleKernel();

    void reset() override;
    bool needsNoteFlush() const override { return true; }
    /// Any identifier: the latest step and pattern. Always a record.
    const void* pullMetadata(uint64_t id) override;

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat) {
        run(beginProcess<N>(voices), midi, beat);
    }

    /// Steps per beat of a Sync list index ("1" ... "1/64", dotted and triplet values between).
    static double rateForSync(int32_t syncIndex);

    // Bound parameter variables.
    int32_t syncIndex = 12; ///< "1/16"
    double gate = 0.9;      ///< fraction of the step
    double pulses = 3.0;
    double steps = 8.0;
    double rotate = 0.0;
    double accents = 0.0;
    double shift = 0.0;
    double accentVelocity = 32.0; ///< added to the velocity of accented events

    double rate = 4.0; ///< steps per beat

private:
    struct HeldNote {
        MIDIMessage on;
        MIDIMessage release;
        bool sounding = false; ///< sent and not yet released
    };

    void run(uint64_t changed, MIDIMessageVector& midi, double beat);
    void rebuildPattern();
    void noteOff(const MIDIMessage& message, MIDIMessageVector& midi);
    void releaseSounding(MIDIMessageVector& midi);
    void flush(MIDIMessageVector& midi);
    void stepEngine(MIDIMessageVector& midi, double beat);

    bool gateOpen = false;
    EuclidPatternBuilder pattern;
    MIDIMessageVector input;
    std::vector<HeldNote> held; ///< in arrival order

    // Written on the render thread, read by the pull.
    std::atomic<int32_t> liveCurrentStep{0};
    std::atomic<int32_t> liveNumberOfSteps{0};
    std::atomic<uint64_t> liveEncodedPattern{0};
    EuclidModuleData snapshot;
};

} // namespace vemo
