#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/engine/SeqLockRecord.h"
#include "core/kernels/audio/DegraderModuleParameters.h"

#include <array>
#include <cstddef>

namespace vemo {

/// Sample-and-hold at Clock hertz (no filtering) and rounding of each held sample to
/// 2^Bits - 1 steps per unit, per voice, with a dry/wet mix.
class DegraderModuleKernel : public ModuleKernelPolymorphic<DegraderModuleKernel> {
public:
    DegraderModuleKernel();

    void reset() override;
    void publishMetadata() override;
    /// Any identifier: the DegraderModuleData of the last publish; never null.
    const void* pullMetadata(uint64_t id) override;

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

    // Parameter variables.
    std::array<double, 8> clock{}; ///< Hz
    std::array<double, 8> bits{};  ///< continuous bit depth 1...12
    std::array<double, 8> mix{};

private:
    template <int N> void updateClockSteps();
    template <int N> void updateQuantizationSteps();

    std::array<double, 8> heldLeft{};
    std::array<double, 8> heldRight{};
    std::array<double, 8> clockPhase{};
    std::array<double, 8> clockStep{};
    std::array<double, 8> quantizationSteps{};
    SeqLockRecord<DegraderModuleData> published;
    DegraderModuleData pulled{};
};

extern template void DegraderModuleKernel::process<1>(MIDIMessageVector&, LaneVoiceState&, double);
extern template void DegraderModuleKernel::process<2>(MIDIMessageVector&, LaneVoiceState&, double);
extern template void DegraderModuleKernel::process<4>(MIDIMessageVector&, LaneVoiceState&, double);
extern template void DegraderModuleKernel::process<8>(MIDIMessageVector&, LaneVoiceState&, double);

} // namespace vemo
