#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/engine/SeqLockRecord.h"
#include "core/kernels/audio/DistortionModuleParameters.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace vemo {

/// A per-voice waveshaper: a normalised tanh ("Saturation") or a sine fold ("Foldback"), with
/// drive, an asymmetry that gives negative samples a lower ceiling and a proportionally higher
/// drive, output gain and dry/wet mix.
class DistortionModuleKernel : public ModuleKernelPolymorphic<DistortionModuleKernel> {
public:
    DistortionModuleKernel();

    void reset() override;
    void publishMetadata() override;
    /// Any identifier: the DistortionModuleData of the last publish; never null.
    const void* pullMetadata(uint64_t id) override;

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

    // Parameter variables.
    int32_t type = 0;
    std::array<double, 8> drive{};       ///< dB
    std::array<double, 8> asymmetry{};   ///< 0...1
    std::array<double, 8> outputLevel{}; ///< dB
    std::array<double, 8> mix{};         ///< 0...1

private:
    template <int N> void updateCoefficients();
    template <int N> void updateOutputGains();
    double shaped(std::size_t voice, double x) const;

    std::array<double, 8> positiveDrive{};
    std::array<double, 8> negativeDrive{};
    std::array<double, 8> positiveMultiplier{};
    std::array<double, 8> negativeMultiplier{};
    std::array<double, 8> outputGain{};
    SeqLockRecord<DistortionModuleData> published;
    DistortionModuleData pulled{};
};

extern template void DistortionModuleKernel::process<1>(MIDIMessageVector&, LaneVoiceState&,
                                                        double);
extern template void DistortionModuleKernel::process<2>(MIDIMessageVector&, LaneVoiceState&,
                                                        double);
extern template void DistortionModuleKernel::process<4>(MIDIMessageVector&, LaneVoiceState&,
                                                        double);
extern template void DistortionModuleKernel::process<8>(MIDIMessageVector&, LaneVoiceState&,
                                                        double);

} // namespace vemo
