#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/engine/RandomState.h"
#include "core/kernels/modulation/ModulatorClock.h"
#include "core/kernels/modulation/ModulatorScopeFeed.h"
#include "core/kernels/modulation/RandomModuleParameters.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace vemo {

/// Draws a new random value per voice at each cycle start of a free or synchronised clock and
/// holds it, scaled, offset and optionally smoothed. "Random I" and "Random II" draw in -1...1
/// with a tilted distribution, "Chance" gives +1 or -1 like a weighted coin. Feeds the editor's
/// oscilloscope with the current voice's output (pullMetadata, any identifier: one double, or
/// null when no new value waits).
class RandomModuleKernel : public ModuleKernelPolymorphic<RandomModuleKernel> {
public:
    enum Mode : int32_t { randomI = 0, randomII = 1, chance = 2 };
    static constexpr double unlimitedCycles = 1000.0;
    /// Rate range in hertz (single-precision constants).
    static constexpr double minRate = static_cast<double>(0.01f);
    static constexpr double maxRate = static_cast<double>(655.36f);

    RandomModuleKernel();

    void reset() override;
    const void* pullMetadata(uint64_t id) override;

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

    /// One value drawn as the current Mode does with this tilt (-1...1).
    double draw(double tilt);

    int32_t mode = randomI;
    int32_t sync = 7;                   ///< 0 "Free", else item s: 2^(5 - s) whole notes
    std::array<double, 8> rate{};       ///< hertz, when free
    std::array<double, 8> offset{};     ///< rate multiplier when synchronised
    std::array<double, 8> tilt{};       ///< -1...1
    double smooth = 0.0;                ///< seconds
    std::array<double, 8> phaseShift{}; ///< cycles, 0...1
    std::array<double, 8> depth{};
    std::array<double, 8> bias{};
    std::array<double, 8> cycles{}; ///< 0...1000; 1000 is unlimited
    int32_t trigger = 0;            ///< ModulatorTriggerMode

private:
    void computeSmoothing();
    void restartAll();

    ModulatorClock clock;
    std::array<double, 8> heldValue{};
    std::array<double, 8> smoothed{};
    double smoothing = 0.0; ///< one-pole coefficient a; 0 when Smooth is 0
    double smoothingComplement = 1.0;
    double smoothingRate = 44100.0; ///< the sample rate the coefficient was computed for
    RandomState random{};
    ModulatorScopeFeed scope;
};

// The list items and the values the kernel compares against must stay the same numbers.
static_assert(static_cast<int32_t>(RandomModuleParameterModeItem::randomI) ==
              RandomModuleKernel::randomI);
static_assert(static_cast<int32_t>(RandomModuleParameterModeItem::randomII) ==
              RandomModuleKernel::randomII);
static_assert(static_cast<int32_t>(RandomModuleParameterModeItem::chance) ==
              RandomModuleKernel::chance);
static_assert(static_cast<int32_t>(RandomModuleParameterTriggerModeItem::free) ==
              static_cast<int32_t>(ModulatorTriggerMode::free));
static_assert(static_cast<int32_t>(RandomModuleParameterTriggerModeItem::retrig) ==
              static_cast<int32_t>(ModulatorTriggerMode::retrig));
static_assert(static_cast<int32_t>(RandomModuleParameterTriggerModeItem::legato) ==
              static_cast<int32_t>(ModulatorTriggerMode::legato));

extern template void RandomModuleKernel::process<1>(MIDIMessageVector&, LaneVoiceState&, double);
extern template void RandomModuleKernel::process<2>(MIDIMessageVector&, LaneVoiceState&, double);
extern template void RandomModuleKernel::process<4>(MIDIMessageVector&, LaneVoiceState&, double);
extern template void RandomModuleKernel::process<8>(MIDIMessageVector&, LaneVoiceState&, double);

} // namespace vemo
