#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/engine/SeqLockRecord.h"
#include "core/engine/ShapingFunctions.h"
#include "core/kernels/audio/VPSOscillatorModuleParameters.h"

#include <array>
#include <cstddef>

namespace vemo {

/// Adds a vector phase-shaping oscillator to every voice, at the voice's pitch. Every voice
/// sounds continuously; a note starting on an idle voice restarts its phase at Phase, and
/// Phase 1 runs free.
class VPSOscillatorModuleKernel : public ModuleKernelPolymorphic<VPSOscillatorModuleKernel> {
public:
    /// Skew bounds: single-precision constants widened, keeping d strictly inside (0, 1).
    static constexpr double minSkew = 9.999999747378752e-6;
    static constexpr double maxSkew = 0.9999899864196777;

    VPSOscillatorModuleKernel();

    void reset() override;
    void publishMetadata() override;
    /// Any identifier: the VPSOscillatorModuleData of the last publish; never null.
    const void* pullMetadata(uint64_t id) override;

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

    // Parameter variables.
    double phaseParameter = 0.0;
    std::array<double, 8> skew{};
    std::array<double, 8> formants{};
    std::array<double, 8> level{};

private:
    std::array<double, 8> voicePhase{};
    bool freeRunning = false;
    double latchedPhase = 0.0;
    SeqLockRecord<VPSOscillatorModuleData> published;
    VPSOscillatorModuleData pulled{};
};

extern template void VPSOscillatorModuleKernel::process<1>(MIDIMessageVector&, LaneVoiceState&,
                                                           double);
extern template void VPSOscillatorModuleKernel::process<2>(MIDIMessageVector&, LaneVoiceState&,
                                                           double);
extern template void VPSOscillatorModuleKernel::process<4>(MIDIMessageVector&, LaneVoiceState&,
                                                           double);
extern template void VPSOscillatorModuleKernel::process<8>(MIDIMessageVector&, LaneVoiceState&,
                                                           double);

} // namespace vemo
