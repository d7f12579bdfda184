#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/engine/SeqLockRecord.h"
#include "core/kernels/audio/DSOscillatorModuleParameters.h"

#include <array>
#include <cstddef>

namespace vemo {

/// Adds a distortion-synthesis oscillator (CDistortionSynthesis: a tanh-driven sine tilted by a
/// raised cosine, square-like to sawtooth-like) to every voice at the voice's pitch.
class DSOscillatorModuleKernel : public ModuleKernelPolymorphic<DSOscillatorModuleKernel> {
public:
    /// Harmonics minimum: a single-precision constant widened.
    static constexpr double minHarmonics = 9.999999747378752e-6;

    DSOscillatorModuleKernel();

    void reset() override;
    void publishMetadata() override;
    /// Any identifier: the DSOscillatorModuleData of the last publish; never null.
    const void* pullMetadata(uint64_t id) override;

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

    // Parameter variables.
    double phaseParameter = 0.0;
    std::array<double, 8> shape{};
    std::array<double, 8> harmonics{};
    std::array<double, 8> level{};

private:
    template <int N> void updateHarmonics();

    std::array<double, 8> harmonicsInternal{};
    std::array<double, 8> voicePhase{};
    bool freeRunning = false;
    double latchedPhase = 0.0;
    SeqLockRecord<DSOscillatorModuleData> published;
    DSOscillatorModuleData pulled{};
};

extern template void DSOscillatorModuleKernel::process<1>(MIDIMessageVector&, LaneVoiceState&,
                                                          double);
extern template void DSOscillatorModuleKernel::process<2>(MIDIMessageVector&, LaneVoiceState&,
                                                          double);
extern template void DSOscillatorModuleKernel::process<4>(MIDIMessageVector&, LaneVoiceState&,
                                                          double);
extern template void DSOscillatorModuleKernel::process<8>(MIDIMessageVector&, LaneVoiceState&,
                                                          double);

} // namespace vemo
