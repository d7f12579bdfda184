#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/kernels/audio/DCBlockerModuleParameters.h"

#include <array>
#include <atomic>
#include <cstddef>

namespace vemo {

/// Removes the DC offset of every voice (input minus a one-pole low-pass of it) and measures
/// the DC content of the input over quarter-second windows for the editor.
class DCBlockerModuleKernel : public ModuleKernelPolymorphic<DCBlockerModuleKernel> {
public:
    /// Measurement window in seconds.
    static constexpr double windowSeconds = 0.25;

    DCBlockerModuleKernel();

    void reset() override;
    /// Any identifier: the DC level of the last complete window (one double, the larger signed
    /// mean of the two channels).
    const void* pullMetadata(uint64_t id) override;

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

    /// Window length in samples (not rounded).
    double windowLength() const { return window; }

    double frequency = 10.0; ///< low-pass corner in Hz

private:
    void updatePole();

    double pole = 0.0;
    double gain = 1.0; ///< 1 - pole
    std::array<double, 8> stateLeft{};
    std::array<double, 8> stateRight{};
    double window = 0.0;
    double countdown = 0.0;
    std::array<double, 8> sumLeft{};
    std::array<double, 8> sumRight{};
    std::atomic<double> dcLevel{0.0};
    double pulledLevel = 0.0;
};

extern template void DCBlockerModuleKernel::process<1>(MIDIMessageVector&, LaneVoiceState&, double);
extern template void DCBlockerModuleKernel::process<2>(MIDIMessageVector&, LaneVoiceState&, double);
extern template void DCBlockerModuleKernel::process<4>(MIDIMessageVector&, LaneVoiceState&, double);
extern template void DCBlockerModuleKernel::process<8>(MIDIMessageVector&, LaneVoiceState&, double);

} // namespace vemo
