#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/engine/RandomState.h"
#include "core/kernels/modulation/ModulatorClock.h"
#include "core/kernels/modulation/SimpleLFOModuleParameters.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace vemo {

/// An LFO with eleven fixed waveforms (two of them random) and a free or synchronised rate.
/// Note-ons restart a voice's cycle on instrument lanes only. Its display value (pullMetadata,
/// any identifier: one double, never null) is the current voice's output moved into 0...1.
class SimpleLFOModuleKernel : public ModuleKernelPolymorphic<SimpleLFOModuleKernel> {
public:
    /// It leaves the voices' audio alone.
    bool takesClearRows() const override { return true; }
    /// It never hears audio: it runs on while the lane's voices rest.
    RestRole restRole() override { return RestRole::runs; }
    enum Waveform : int32_t {
        sine,
        triangle,
        square,
        saw,
        cosine,
        peak,
        step,
        rampUp,
        rampDown,
        randomGlide,
        randomHold
    };
    /// Rate range in hertz (single-precision constants).
    static constexpr double minRate = static_cast<double>(0.02f);
    static constexpr double maxRate = static_cast<double>(20.48f);

    SimpleLFOModuleKernel();

    void reset() override;
    void publishMetadata() override;
    const void* pullMetadata(uint64_t id) override;

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

    int32_t waveform = sine;
    int32_t sync = 7;               ///< 0 "Free", else item s: 2^(5 - s) whole notes
    std::array<double, 8> rate{};   ///< hertz, when free
    std::array<double, 8> offset{}; ///< rate multiplier when synchronised

private:
    template <int N> void randomWaveform(bool glide);

    ModulatorClock clock; ///< runs free: only its phases and increments are used
    std::array<double, 8> randomValue{};
    std::array<double, 8> randomStep{};
    RandomState random{};
    /// 0.5 for the bipolar waveforms, 0 for the unipolar ones: moves the display into 0...1.
    double displayOffset = 0.0;
    std::atomic<double> displayValue{0.0};
    double displayHolder = 0.0;
};

// The list items and the values the kernel compares against must stay the same numbers.
static_assert(static_cast<int32_t>(SimpleLFOModuleParameterWaveformItem::sine) ==
              SimpleLFOModuleKernel::sine);
static_assert(static_cast<int32_t>(SimpleLFOModuleParameterWaveformItem::saw) ==
              SimpleLFOModuleKernel::saw);
static_assert(static_cast<int32_t>(SimpleLFOModuleParameterWaveformItem::rampDown) ==
              SimpleLFOModuleKernel::rampDown);
static_assert(static_cast<int32_t>(SimpleLFOModuleParameterWaveformItem::randomHold) ==
              SimpleLFOModuleKernel::randomHold);

extern template void SimpleLFOModuleKernel::process<1>(MIDIMessageVector&, LaneVoiceState&, double);
extern template void SimpleLFOModuleKernel::process<2>(MIDIMessageVector&, LaneVoiceState&, double);
extern template void SimpleLFOModuleKernel::process<4>(MIDIMessageVector&, LaneVoiceState&, double);
extern template void SimpleLFOModuleKernel::process<8>(MIDIMessageVector&, LaneVoiceState&, double);

} // namespace vemo
