#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/engine/RandomState.h"
#include "core/engine/SeqLockRecord.h"
#include "core/kernels/modulation/MIDISourceModuleParameters.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace vemo {

/// Turns one kind of incoming MIDI (velocity, release velocity, key, pitch bend, aftertouch,
/// polyphonic aftertouch, note gate, a random value per note or any control change) into a
/// modulation signal: scaled to 0...1, shaped by a bias-and-gain curve, optionally smoothed.
/// Note inputs follow each voice on instrument lanes and drive voice 0 elsewhere.
class MIDISourceModuleKernel : public ModuleKernelPolymorphic<MIDISourceModuleKernel> {
public:
    /// Input items; items from `firstControlChange` on are control changes 0 to 127.
    enum Input : int32_t {
        velocity,
        releaseVelocity,
        keyTrack,
        pitchBend,
        aftertouch,
        polyAftertouch,
        noteGate,
        randomOnNoteOn,
        firstControlChange
    };
    static constexpr int32_t lastInput = firstControlChange + 127;
    /// Smooth maximum in seconds (a single-precision constant).
    static constexpr double maxSmooth = static_cast<double>(0.1f);

    MIDISourceModuleKernel();

    void reset() override;
    void publishMetadata() override;
    /// Identifier 0: MIDISourceModuleGraphData; 1: MIDISourceModuleGraphIndicatorData; else null.
    const void* pullMetadata(uint64_t id) override;

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

    int32_t input = velocity;
    double gain = 0.0;   ///< -1...1: curve slope 2^(6 gain)
    double bias = 1.0;   ///< -1...1: curve threshold 0.5 bias + 0.5
    double smooth = 0.0; ///< seconds

private:
    void computeCurve();
    void computeSmoothing();
    /// Takes input x (0...1) for one voice: the target becomes the curve of x plus the offset.
    void take(double x, double offset, int voice);
    void takeForAll(double x, double offset);
    template <int N> void readInstrumentLane(const LaneVoiceState& voices);
    void readMessages(const MIDIMessageVector& midi);

    double slope = 1.0;
    double threshold = 1.0;
    double latestInput = 0.0;
    double latestOutput = 0.0;
    std::array<double, 8> target{};
    std::array<double, 8> smoothed{};
    double smoothing = 0.0; ///< one-pole coefficient a; 0 when Smooth is 0
    double smoothingComplement = 1.0;
    double smoothingRate = 44100.0; ///< the sample rate the coefficient was computed for
    RandomState random{};

    SeqLockRecord<MIDISourceModuleGraphData> publishedGraph;
    SeqLockRecord<MIDISourceModuleGraphIndicatorData> publishedIndicator;
    MIDISourceModuleGraphData graphHolder{};
    MIDISourceModuleGraphIndicatorData indicatorHolder{};
};

// The list items and the values the kernel compares against must stay the same numbers.
static_assert(static_cast<int32_t>(MIDISourceModuleParameterInputItem::velocity) ==
              MIDISourceModuleKernel::velocity);
static_assert(static_cast<int32_t>(MIDISourceModuleParameterInputItem::randomOnNoteOn) ==
              MIDISourceModuleKernel::randomOnNoteOn);
static_assert(static_cast<int32_t>(MIDISourceModuleParameterInputItem::firstControlChange) ==
              MIDISourceModuleKernel::firstControlChange);
static_assert(static_cast<int32_t>(MIDISourceModuleParameterInputItem::count) - 1 ==
              MIDISourceModuleKernel::lastInput);

extern template void MIDISourceModuleKernel::process<1>(MIDIMessageVector&, LaneVoiceState&,
                                                        double);
extern template void MIDISourceModuleKernel::process<2>(MIDIMessageVector&, LaneVoiceState&,
                                                        double);
extern template void MIDISourceModuleKernel::process<4>(MIDIMessageVector&, LaneVoiceState&,
                                                        double);
extern template void MIDISourceModuleKernel::process<8>(MIDIMessageVector&, LaneVoiceState&,
                                                        double);

} // namespace vemo
