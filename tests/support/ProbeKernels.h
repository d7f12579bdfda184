#pragma once

// Small kernels that make the framework's behaviour visible in tests.

#include "core/engine/ModuleKernelPolymorphic.h"

#include <array>
#include <vector>

namespace vemo::test {

/// A modulator that outputs `level[k]` on voice k and pushes it to its targets.
class ProbeModulatorKernel : public ModuleKernelPolymorphic<ProbeModulatorKernel> {
public:
    enum Parameter : std::size_t { on, count };
    ProbeModulatorKernel() : ModuleKernelPolymorphic(count, true) {
        parameters[on].bindBool(enabled);
    }
    void reset() override { ++resets; }

    template <int N> void process(MIDIMessageVector&, LaneVoiceState& voices, double) {
        beginProcess<N>(voices);
        if (enabled)
            for (int k = 0; k < N; ++k) output[k] = level[k];
        finishModulation<N>();
    }

    std::array<double, 8> level{};
    int resets = 0;
};

/// A gain per voice (parameter 1, linear 0...2) applied to the lane's audio, recording the
/// values each process call saw; also a scalar and an int parameter.
class ProbeGainKernel : public ModuleKernelPolymorphic<ProbeGainKernel> {
public:
    enum Parameter : std::size_t { on, gainParameter, scalarParameter, stepsParameter, count };
    explicit ProbeGainKernel(bool flush = false)
        : ModuleKernelPolymorphic(count, false), flushes(flush) {
        parameters[on].bindBool(enabled);
        parameters[gainParameter].bindPerVoice(gain, ParameterScalingCurve::linear, true, 0.0,
                                               2.0, 1.0);
        parameters[scalarParameter].bind(scalar, ParameterScalingCurve::linear, false, 0.0, 1.0);
        parameters[stepsParameter].bindInt(steps, 7);
    }
    void reset() override { ++resets; }
    bool needsNoteFlush() const override { return flushes; }

    template <int N> void process(MIDIMessageVector&, LaneVoiceState& voices, double) {
        lastChanged = beginProcess<N>(voices);
        lastVoiceCountSeen = N;
        ++calls;
        if (!enabled) return;
        for (int k = 0; k < N; ++k) {
            voices.left[k] *= gain[k];
            voices.right[k] *= gain[k];
        }
    }

    std::array<double, 8> gain{};
    double scalar = 0.25;
    int32_t steps = 2;
    bool flushes;
    uint64_t lastChanged = 0;
    int lastVoiceCountSeen = 0;
    int calls = 0;
    int resets = 0;
};

} // namespace vemo::test
