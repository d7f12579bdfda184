#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/kernels/modulation/EnvelopeFollowerModuleParameters.h"
#include "core/kernels/modulation/ModulatorScopeFeed.h"

#include <cstddef>
#include <cstdint>

namespace vemo {

/// Follows the level of voice 0's stereo audio at its place in the lane (peak or RMS) with an
/// attack, a hold and a release, and sends it as a unipolar modulation clamped at 1. Feeds the
/// editor's oscilloscope (pullMetadata, any identifier: one double, or null when no new value
/// waits).
class EnvelopeFollowerModuleKernel : public ModuleKernelPolymorphic<EnvelopeFollowerModuleKernel> {
public:
    enum Mode : int32_t { peak = 0, rms = 1 };
    /// Shortest times in seconds (single-precision constants).
    static constexpr double minAttack = static_cast<double>(0.000005f);
    static constexpr double minRelease = static_cast<double>(0.01f);

    EnvelopeFollowerModuleKernel();

    void reset() override;
    const void* pullMetadata(uint64_t id) override;

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

    int32_t mode = peak;
    double attack = 0.0002; ///< seconds
    double hold = 0.0;      ///< seconds
    double release = 0.2;   ///< seconds

private:
    void computeAttack();
    void computeHold();
    void computeRelease();

    double envelope = 0.0; ///< 0...1; the squared level in RMS mode
    double attackCoefficient = 0.0;
    double releaseCoefficient = 0.0;
    int32_t holdLength = 0;
    int32_t holdCounter = 0;
    ModulatorScopeFeed scope;
};

// The list items and the values the kernel compares against must stay the same numbers.
static_assert(static_cast<int32_t>(EnvelopeFollowerModuleParameterModeItem::peak) ==
              EnvelopeFollowerModuleKernel::peak);
static_assert(static_cast<int32_t>(EnvelopeFollowerModuleParameterModeItem::rms) ==
              EnvelopeFollowerModuleKernel::rms);

extern template void EnvelopeFollowerModuleKernel::process<1>(MIDIMessageVector&, LaneVoiceState&,
                                                              double);
extern template void EnvelopeFollowerModuleKernel::process<2>(MIDIMessageVector&, LaneVoiceState&,
                                                              double);
extern template void EnvelopeFollowerModuleKernel::process<4>(MIDIMessageVector&, LaneVoiceState&,
                                                              double);
extern template void EnvelopeFollowerModuleKernel::process<8>(MIDIMessageVector&, LaneVoiceState&,
                                                              double);

} // namespace vemo
