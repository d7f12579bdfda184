#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/engine/SeqLockRecord.h"
#include "core/kernels/audio/MeterModuleParameters.h"
#include "core/kernels/audio/PeakFollower.h"

#include <cstddef>

namespace vemo {

/// Meters the level passing through (the sum of the voices) without changing it: fast peak
/// followers per channel, max peaks held for one second, and a global max until reset.
class MeterModuleKernel : public ModuleKernelPolymorphic<MeterModuleKernel> {
public:
    /// -96 dB.
    static constexpr double silenceFloor = 1.584893192461114e-05;
    static constexpr double floorDecibels = -96.0;

    MeterModuleKernel();

    void reset() override;
    void publishMetadata() override;
    /// Any identifier: the MeterModuleData of the last publish; never null.
    const void* pullMetadata(uint64_t id) override;

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

    /// Level in dB, -96 at or below the floor.
    static double decibels(double level);

    bool resetTrigger = false; ///< the "Reset" parameter

private:
    PeakFollower leftPeak;
    PeakFollower rightPeak;
    PeakFollower leftMaxPeak;
    PeakFollower rightMaxPeak;
    double globalMax = 0.0; ///< linear
    /// Set by the trigger, kept until the next publish consumes it.
    bool resetRequested = false;
    SeqLockRecord<MeterModuleData> published;
    MeterModuleData pulled{};
};

extern template void MeterModuleKernel::process<1>(MIDIMessageVector&, LaneVoiceState&, double);
extern template void MeterModuleKernel::process<2>(MIDIMessageVector&, LaneVoiceState&, double);
extern template void MeterModuleKernel::process<4>(MIDIMessageVector&, LaneVoiceState&, double);
extern template void MeterModuleKernel::process<8>(MIDIMessageVector&, LaneVoiceState&, double);

} // namespace vemo
