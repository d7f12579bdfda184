#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/engine/SeqLockRecord.h"
#include "core/kernels/audio/ClipperModuleParameters.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace vemo {

/// Amplifies by Drive and applies one of four clip curves with the ceiling at full scale: the
/// exported Clipper shaping functions, so the editor draws exactly what is heard.
class ClipperModuleKernel : public ModuleKernelPolymorphic<ClipperModuleKernel> {
public:
    ClipperModuleKernel();

    void reset() override;
    void publishMetadata() override;
    /// Any identifier: the ClipperModuleData of the last publish; never null.
    const void* pullMetadata(uint64_t id) override;

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

    // Parameter variables.
    int32_t type = 0;
    std::array<double, 8> drive{}; ///< dB

private:
    template <int N> void updateThresholds();

    std::array<double, 8> threshold{};
    SeqLockRecord<ClipperModuleData> published;
    ClipperModuleData pulled{};
};

extern template void ClipperModuleKernel::process<1>(MIDIMessageVector&, LaneVoiceState&, double);
extern template void ClipperModuleKernel::process<2>(MIDIMessageVector&, LaneVoiceState&, double);
extern template void ClipperModuleKernel::process<4>(MIDIMessageVector&, LaneVoiceState&, double);
extern template void ClipperModuleKernel::process<8>(MIDIMessageVector&, LaneVoiceState&, double);

} // namespace vemo
