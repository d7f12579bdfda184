#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/engine/SPSCRing.h"
#include "core/kernels/audio/OscilloscopeModuleParameters.h"
#include "core/kernels/audio/PeakFollower.h"

#include <cstddef>

namespace vemo {

/// Feeds the editor a scrolling amplitude trace: a fast peak envelope of the first voice,
/// sampled 80 times a second into a lock-free ring that the editor drains. The audio passes
/// unchanged.
class OscilloscopeModuleKernel : public ModuleKernelPolymorphic<OscilloscopeModuleKernel> {
public:
    static constexpr double pointsPerSecond = 80.0;
    /// Four seconds of points.
    static constexpr uint32_t ringCapacity = 320;

    OscilloscopeModuleKernel();

    void reset() override;
    /// Any identifier: the oldest undrained trace point (one double), or null when none waits.
    const void* pullMetadata(uint64_t id) override;

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

private:
    PeakFollower follower;
    double period = 0.0; ///< samples per point, not rounded
    double counter = 0.0;
    SPSCRing<double> points;
    double pulled = 0.0;
};

extern template void OscilloscopeModuleKernel::process<1>(MIDIMessageVector&, LaneVoiceState&,
                                                          double);
extern template void OscilloscopeModuleKernel::process<2>(MIDIMessageVector&, LaneVoiceState&,
                                                          double);
extern template void OscilloscopeModuleKernel::process<4>(MIDIMessageVector&, LaneVoiceState&,
                                                          double);
extern template void OscilloscopeModuleKernel::process<8>(MIDIMessageVector&, LaneVoiceState&,
                                                          double);

} // namespace vemo
