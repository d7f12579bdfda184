#pragma once

// Five small modulators whose output is a direct function of their parameters or of the lane's
// signals: Macro, Macro Button, Multiply-Add, Audio-to-Mod and Pitch Follower. None touches the
// lane's audio or MIDI or has display records.

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/kernels/modulation/SimpleModulatorModuleParameters.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace vemo {

/// Sends the value of its one parameter, so that one control moves up to eight targets.
class MacroModuleKernel : public ModuleKernelPolymorphic<MacroModuleKernel> {
public:
    MacroModuleKernel();
    void reset() override {}
    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

    std::array<double, 8> macro{}; ///< 0...1
};

/// Sends 1 while its button is on and 0 while off, through a one-pole smoothing. Voice 0 only:
/// it lives on one-voice lanes, whose modulation reaches every voice of its targets.
class MacroButtonModuleKernel : public ModuleKernelPolymorphic<MacroButtonModuleKernel> {
public:
    MacroButtonModuleKernel();
    void reset() override;
    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

    bool macro = false;
    double smooth = 0.0; ///< seconds

private:
    void computeSmoothing();

    double smoothing = 0.0; ///< one-pole coefficient a; 0 when Smooth is 0
    double smoothingComplement = 1.0;
    double smoothingRate = 44100.0; ///< the sample rate the coefficient was computed for
    double state = 0.0;
};

/// Sends A * B + C per voice.
class MultiplyAddModuleKernel : public ModuleKernelPolymorphic<MultiplyAddModuleKernel> {
public:
    MultiplyAddModuleKernel();
    void reset() override {}
    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

    std::array<double, 8> a{}; ///< -1...1
    std::array<double, 8> b{};
    std::array<double, 8> c{};
};

/// Sends the mean of each voice's left and right audio, scaled by Depth: audio-rate modulation.
class AudioToModModuleKernel : public ModuleKernelPolymorphic<AudioToModModuleKernel> {
public:
    AudioToModModuleKernel();
    void reset() override {}
    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

    std::array<double, 8> depth{}; ///< 0...1
};

/// Follows each voice's working pitch: 0 at Center, 0.1 per octave above or below.
class PitchFollowerModuleKernel : public ModuleKernelPolymorphic<PitchFollowerModuleKernel> {
public:
    /// A pitch at or below 0 Hz (or not a number) reads as this many octaves below the centre;
    /// no pitch the lane can really carry comes near it.
    static constexpr double lowestOctaves = -20.0;
    static constexpr double highestOctaves = 20.0;

    PitchFollowerModuleKernel();
    void reset() override {}
    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

    std::array<double, 8> center{}; ///< hertz
};

#define VEMO_DECLARE_PROCESS_VARIANTS(Kernel)                                                      \
    extern template void Kernel::process<1>(MIDIMessageVector&, LaneVoiceState&, double);          \
    extern template void Kernel::process<2>(MIDIMessageVector&, LaneVoiceState&, double);          \
    extern template void Kernel::process<4>(MIDIMessageVector&, LaneVoiceState&, double);          \
    extern template void Kernel::process<8>(MIDIMessageVector&, LaneVoiceState&, double);

VEMO_DECLARE_PROCESS_VARIANTS(MacroModuleKernel)
VEMO_DECLARE_PROCESS_VARIANTS(MacroButtonModuleKernel)
VEMO_DECLARE_PROCESS_VARIANTS(MultiplyAddModuleKernel)
VEMO_DECLARE_PROCESS_VARIANTS(AudioToModModuleKernel)
VEMO_DECLARE_PROCESS_VARIANTS(PitchFollowerModuleKernel)

#undef VEMO_DECLARE_PROCESS_VARIANTS

} // namespace vemo
