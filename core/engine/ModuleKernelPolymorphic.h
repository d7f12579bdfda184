#pragma once

#include "core/engine/LaneVoiceState.h"
#include "core/engine/ModuleKernel.h"

namespace vemo {

/// Turns the four per-voice-count process operations into one body templated on the voice
/// count. A concrete kernel derives from ModuleKernelPolymorphic<Itself> and provides
///
///     template <int N> void process(MIDIMessageVector&, LaneVoiceState&, double beat);
///
/// which usually reads:
///
///     const uint64_t changed = beginProcess<N>(voices); // current voice, parameter updates
///     if (changed & ...) recompute coefficients;
///     if (!enabled) { bypass; finishModulation<N>(); return; }
///     ... process voices 0 ... N - 1 ...
///     finishModulation<N>();                              // modulators only
///
/// Parameters are named by an enumeration declared with the kernel, whose values are the
/// parameter indices: `enum class VAFilterModuleParameter : std::size_t { on, cutoff, ... }`.
template <class Derived> class ModuleKernelPolymorphic : public ModuleKernel {
public:
    using ModuleKernel::ModuleKernel;

    void process1(MIDIMessageVector& midi, LaneVoiceState& voices, double beat) final {
        static_cast<Derived*>(this)->template process<1>(midi, voices, beat);
    }
    void process2(MIDIMessageVector& midi, LaneVoiceState& voices, double beat) final {
        static_cast<Derived*>(this)->template process<2>(midi, voices, beat);
    }
    void process4(MIDIMessageVector& midi, LaneVoiceState& voices, double beat) final {
        static_cast<Derived*>(this)->template process<4>(midi, voices, beat);
    }
    void process8(MIDIMessageVector& midi, LaneVoiceState& voices, double beat) final {
        static_cast<Derived*>(this)->template process<8>(midi, voices, beat);
    }

protected:
    /// Takes the lane's current voice and updates every parameter; returns the changed mask.
    template <int N> uint64_t beginProcess(const LaneVoiceState& voices) {
        currentVoice = static_cast<int64_t>(voices.lastVoice & 7);
        return updateParameters<N>();
    }

    /// A modulator's end of sample: a disabled modulator outputs 0 for every voice, and every
    /// modulator pushes, so its targets drop back to their own values when it stops.
    template <int N> void finishModulation() {
        if (!enabled)
            for (int k = 0; k < N; ++k) output[k] = 0.0;
        pushModulation<N>();
    }

    /// Bit of a parameter in the changed mask of beginProcess.
    static constexpr uint64_t bit(std::size_t parameterIndex) {
        return uint64_t{1} << parameterIndex;
    }
    template <class E> static constexpr uint64_t bit(E parameterEnumerator) {
        return bit(static_cast<std::size_t>(parameterEnumerator));
    }
    /// The record of a parameter named by the kernel's parameter enumeration.
    template <class E> KernelParameter& parameter(E parameterEnumerator) {
        return parameters[static_cast<std::size_t>(parameterEnumerator)];
    }
};

} // namespace vemo
