#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/engine/SeqLockRecord.h"
#include "core/kernels/audio/RectifierModuleParameters.h"

#include <array>
#include <cstddef>

namespace vemo {

/// Blends every voice toward its absolute value and adds a DC offset (the exported CRectifier).
class RectifierModuleKernel : public ModuleKernelPolymorphic<RectifierModuleKernel> {
public:
    RectifierModuleKernel();

    void reset() override {}
    void publishMetadata() override;
    /// Any identifier: the RectifierModuleData of the last publish; never null.
    const void* pullMetadata(uint64_t id) override;

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

    // Parameter variables.
    std::array<double, 8> rectify{};
    std::array<double, 8> dcOffset{};

private:
    SeqLockRecord<RectifierModuleData> published;
    RectifierModuleData pulled{};
};

extern template void RectifierModuleKernel::process<1>(MIDIMessageVector&, LaneVoiceState&, double);
extern template void RectifierModuleKernel::process<2>(MIDIMessageVector&, LaneVoiceState&, double);
extern template void RectifierModuleKernel::process<4>(MIDIMessageVector&, LaneVoiceState&, double);
extern template void RectifierModuleKernel::process<8>(MIDIMessageVector&, LaneVoiceState&, double);

} // namespace vemo
