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
        parameters[gainParameter].bindPerVoice(gain, ParameterScalingCurve::linear, true, 0.0, 2.0,
                                               1.0);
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

namespace vemo::test {

/// Records, per process call, the lane's beat, its scalar parameter (normalised 0...1 range)
/// and the MIDI it saw; counts display latches with the call index they came after. Adds
/// `level` to every voice's audio, so it also works as a source.
class ProbeRecorderKernel : public ModuleKernelPolymorphic<ProbeRecorderKernel> {
public:
    enum Parameter : std::size_t { on, valueParameter, levelParameter, count };
    ProbeRecorderKernel() : ModuleKernelPolymorphic(count, false) {
        parameters[on].bindBool(enabled);
        parameters[valueParameter].bind(value, ParameterScalingCurve::linear, true, 0.0, 1.0);
        parameters[levelParameter].bind(level, ParameterScalingCurve::linear, false, -1.0, 1.0);
        values.reserve(1 << 16);
        beats.reserve(1 << 16);
    }
    void reset() override { ++resets; }
    void publishMetadata() override {
        if (recording) publishedAfter.push_back(calls);
    }

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat) {
        beginProcess<N>(voices);
        ++calls;
        voiceCountSeen = N;
        if (recording) {
            values.push_back(value);
            beats.push_back(beat);
            for (const MIDIMessage& m : midi) midiSeen.push_back(m);
        }
        for (int k = 0; k < N; ++k) {
            voices.left[k] += level;
            voices.right[k] += level;
        }
    }

    double value = 0.0;
    double level = 0.0;
    bool recording = true;
    int calls = 0;
    int resets = 0;
    int voiceCountSeen = 0;
    std::vector<double> values;
    std::vector<double> beats;
    std::vector<MIDIMessage> midiSeen;
    std::vector<int> publishedAfter;
};

/// A kernel that asks for a note flush when its lane is edited.
class ProbeNoteKernel : public ModuleKernelPolymorphic<ProbeNoteKernel> {
public:
    ProbeNoteKernel() : ModuleKernelPolymorphic(0, false) {}
    void reset() override {}
    bool needsNoteFlush() const override { return true; }
    template <int N> void process(MIDIMessageVector&, LaneVoiceState&, double) {}
};

} // namespace vemo::test

namespace vemo::test {

/// Appends its queued messages to the lane's MIDI at the next sample it processes.
class ProbeEmitKernel : public ModuleKernelPolymorphic<ProbeEmitKernel> {
public:
    ProbeEmitKernel() : ModuleKernelPolymorphic(0, false) { queued.reserve(64); }
    void reset() override {}
    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double) {
        beginProcess<N>(voices);
        midi.insert(midi.end(), queued.begin(), queued.end());
        queued.clear();
    }
    std::vector<MIDIMessage> queued;
};

} // namespace vemo::test
