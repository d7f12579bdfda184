#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/kernels/modulation/LFOModuleParameters.h"
#include "core/kernels/modulation/ModulatorClock.h"
#include "core/kernels/modulation/ModulatorScopeFeed.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace vemo {

/// Low-frequency sine, triangle or square per voice, free in hertz or synchronised to the tempo,
/// with a phase offset, a limited or unlimited number of cycles and note restarts. Feeds the
/// editor's oscilloscope with the current voice's output (pullMetadata, any identifier: one
/// double, or null when no new value waits).
class LFOModuleKernel : public ModuleKernelPolymorphic<LFOModuleKernel> {
public:
    /// It leaves the voices' audio alone.
    bool takesClearRows() const override { return true; }
    /// It never hears audio: it runs on while the lane's voices rest.
    RestRole restRole() override { return RestRole::runs; }
    enum Waveform : int32_t { sine = 0, triangle = 1, square = 2 };
    /// Cycles at this mark run without limit.
    static constexpr double unlimitedCycles = 1000.0;
    /// Rate range in hertz (single-precision constants).
    static constexpr double minRate = static_cast<double>(0.01f);
    static constexpr double maxRate = static_cast<double>(655.36f);

    LFOModuleKernel();

    void reset() override;
    /// Follows the lane's notes only; the voices' audio and pitch are not its business.
    bool usesLaneSignal() const override { return false; }
    const void* pullMetadata(uint64_t id) override;

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat) {
        processFrame<N>(midi, voices, beat);
    }
    template <int N>
    void renderBlock(MIDIMessageVector& midi, LaneVoiceState& voices, RenderBlock& b);

    double phaseOf(int voice) const { return clock.phase[voice & 7]; }

    int32_t waveform = sine;
    int32_t sync = 7;                   ///< 0 "Free", else item s: 2^(5 - s) whole notes
    std::array<double, 8> rate{};       ///< hertz, when free
    std::array<double, 8> offset{};     ///< rate multiplier when synchronised
    std::array<double, 8> tilt{};       ///< -1...1: triangle peak position, square duty
    std::array<double, 8> phaseShift{}; ///< cycles, 0...1
    std::array<double, 8> depth{};
    std::array<double, 8> bias{};
    std::array<double, 8> cycles{}; ///< 0...1000; 1000 is unlimited
    int32_t trigger = 0;            ///< ModulatorTriggerMode

private:
    void restartAll();
    /// `frames` samples of every voice's waveform, frame f into outputRows[f] (each row first a
    /// copy of the output, so voices beyond N keep theirs), and the clocks moved on.
    template <int N> void renderVoices(int frames, std::array<double, 8>* outputRows);

    ModulatorClock clock;
    ModulatorScopeFeed scope;
};

// The list items and the values the kernel compares against must stay the same numbers.
static_assert(static_cast<int32_t>(LFOModuleParameterWaveformItem::sine) == LFOModuleKernel::sine);
static_assert(static_cast<int32_t>(LFOModuleParameterWaveformItem::triangle) ==
              LFOModuleKernel::triangle);
static_assert(static_cast<int32_t>(LFOModuleParameterWaveformItem::square) ==
              LFOModuleKernel::square);
static_assert(static_cast<int32_t>(LFOModuleParameterTriggerModeItem::free) ==
              static_cast<int32_t>(ModulatorTriggerMode::free));
static_assert(static_cast<int32_t>(LFOModuleParameterTriggerModeItem::retrig) ==
              static_cast<int32_t>(ModulatorTriggerMode::retrig));
static_assert(static_cast<int32_t>(LFOModuleParameterTriggerModeItem::legato) ==
              static_cast<int32_t>(ModulatorTriggerMode::legato));

extern template void LFOModuleKernel::renderBlock<1>(MIDIMessageVector&, LaneVoiceState&,
                                                     RenderBlock&);
extern template void LFOModuleKernel::renderBlock<2>(MIDIMessageVector&, LaneVoiceState&,
                                                     RenderBlock&);
extern template void LFOModuleKernel::renderBlock<4>(MIDIMessageVector&, LaneVoiceState&,
                                                     RenderBlock&);
extern template void LFOModuleKernel::renderBlock<8>(MIDIMessageVector&, LaneVoiceState&,
                                                     RenderBlock&);

} // namespace vemo
