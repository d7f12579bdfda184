#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/kernels/audio/FMOperatorModuleParameters.h"

#include <array>
#include <cstddef>

namespace vemo {

/// A sine carrier per voice at the voice's pitch whose phase the lane's own audio modulates:
/// each channel's input drives its own sine with its own feedback path; the result is mixed
/// with the input.
class FMOperatorModuleKernel : public ModuleKernelPolymorphic<FMOperatorModuleKernel> {
public:
    FMOperatorModuleKernel();

    void reset() override;

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

    // Parameter variables.
    std::array<double, 8> mix{};
    std::array<double, 8> intensity{}; ///< phase shift in cycles per unit of input
    std::array<double, 8> feedback{};  ///< phase shift in cycles per unit of the last output
    std::array<double, 8> level{};

private:
    std::array<double, 8> voicePhase{};
    std::array<double, 8> previousLeft{};
    std::array<double, 8> previousRight{};
};

extern template void FMOperatorModuleKernel::process<1>(MIDIMessageVector&, LaneVoiceState&,
                                                        double);
extern template void FMOperatorModuleKernel::process<2>(MIDIMessageVector&, LaneVoiceState&,
                                                        double);
extern template void FMOperatorModuleKernel::process<4>(MIDIMessageVector&, LaneVoiceState&,
                                                        double);
extern template void FMOperatorModuleKernel::process<8>(MIDIMessageVector&, LaneVoiceState&,
                                                        double);

} // namespace vemo
