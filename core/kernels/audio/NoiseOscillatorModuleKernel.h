#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/kernels/audio/NoiseOscillatorModuleParameters.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace vemo {

/// Adds noise to every voice, the same value on both channels: pink, "warm" (a linear-feedback
/// shift register), white, or tuned (white noise sampled and held at eight times the pitch).
class NoiseOscillatorModuleKernel : public ModuleKernelPolymorphic<NoiseOscillatorModuleKernel> {
public:
    NoiseOscillatorModuleKernel();

    void reset() override;

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

    /// Test hook: kernels constructed from now on seed the process's standard generator with
    /// this value instead of the calendar time; std::nullopt goes back to the calendar time.
    static void setSeedForTesting(std::optional<unsigned int> seed);

    // Parameter variables.
    int32_t type = static_cast<int32_t>(NoiseOscillatorModuleParameterTypeItem::warm);
    std::array<double, 8> level{};

private:
    double nextWhite();
    double nextWarm();
    double nextPink();

    // White generator: two 32-bit words and a single-precision scale.
    uint32_t x1 = 0x70F4F854u;
    uint32_t x2 = 0xE1E9F0A7u;
    uint32_t lfsr = 0;
    double pink0 = 0.0;
    double pink1 = 0.0;
    double pink2 = 0.0;
    std::array<double, 8> clock{};
    std::array<double, 8> held{};
};

extern template void NoiseOscillatorModuleKernel::process<1>(MIDIMessageVector&, LaneVoiceState&,
                                                             double);
extern template void NoiseOscillatorModuleKernel::process<2>(MIDIMessageVector&, LaneVoiceState&,
                                                             double);
extern template void NoiseOscillatorModuleKernel::process<4>(MIDIMessageVector&, LaneVoiceState&,
                                                             double);
extern template void NoiseOscillatorModuleKernel::process<8>(MIDIMessageVector&, LaneVoiceState&,
                                                             double);

} // namespace vemo
