#pragma once

// The engine as a host drives it, shared by the benchmark programs: one audio unit with its
// graph, rendered in 512-frame calls at 48000 Hz through the unit's render block.

#include "core/engine/ModuleFactories.h"
#include "core/engine/ObjCAudioUnit.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace vemo::bench {

inline constexpr double sampleRate = 48000.0;
inline constexpr AUAudioFrameCount frames = 512;

// Module type numbers (the factory table's order).
enum Kind : int {
    chorus = 6,
    combFilter = 8,
    compressor = 10,
    digitalDelay = 14,
    distortion = 15,
    dsOscillator = 16,
    eqBand = 20,
    lfo = 26,
    phaser = 49,
    reverb = 56,
    stereoDelay = 60,
    vaFilter = 64,
    vaOscillator = 65,
    ampEnvelope = 1,
    arpeggiator = 2,
    chord = 5,
    noteEcho = 41,
    envelopeGenerator = 18,
    relativePitch = 55,
    vibrato = 67,
};

inline constexpr LaneRouting off{};
inline LaneRouting external(int64_t i) {
    return {LaneRoutingType::external, i};
}
inline LaneRouting bus(int64_t i) {
    return {LaneRoutingType::bus, i};
}

/// One audio unit with its graph, driven like a host: render calls of 512 frames (or fewer).
class BenchUnit {
public:
    explicit BenchUnit(FourCharCode type = kAudioUnitType_MusicDevice)
        : unit(AudioComponentDescription{type, 0, 0}), kernel(*unit.kernel()) {
        (*unit.outputBusses())[0].setFormat(AudioFormat{sampleRate, 2});
        if (AUAudioUnitBusArray* inputs = unit.inputBusses())
            for (std::size_t i = 0; i < inputs->count(); ++i)
                (*inputs)[i].setFormat(AudioFormat{sampleRate, 2});
        unit.allocateRenderResources();
        block = unit.internalRenderBlock();
        left.assign(frames, 0.0f);
        right.assign(frames, 0.0f);
        input.assign(frames, 0.0f);
        for (AUAudioFrameCount i = 0; i < frames; ++i) input[i] = 0.3f * std::sin(i * 0.05f);
    }
    ~BenchUnit() { kernel.removeAllLanes(); }

    std::size_t addLane(ModuleLaneType type, LaneRouting in, LaneRouting out) {
        const std::size_t index = kernel.laneCount();
        kernel.edit([&](DSPKernel& k) {
            k.insertLane(type, index);
            k.setLaneInput(index, in);
            k.setLaneOutput(index, out);
        });
        return index;
    }

    ModuleKernel& add(std::size_t lane, int type) {
        adapters.push_back(makeModuleAdapter(type));
        ModuleAdapter& adapter = *adapters.back();
        adapter.setModuleAddress(uint64_t(adapters.size()) << 32);
        ModuleKernel& k = *adapter.kernel();
        kernel.appendModule(&k, lane);
        return k;
    }

    /// A parameter set in its own units (the list index or the integer for int parameters).
    static void set(ModuleKernel& k, std::size_t index, double value) {
        KernelParameter& p = k.parameters[index];
        double normalized = value;
        if (p.binding() == KernelParameter::Binding::integer)
            normalized = value / std::max(1.0, p.maxValue);
        else if (p.binding() == KernelParameter::Binding::perVoice ||
                 p.binding() == KernelParameter::Binding::scalar)
            normalized = (curvedValue(p.scalingCurve, value) - p.curvedMin) / p.curvedRange;
        p.setUIValue(p.binding() == KernelParameter::Binding::integer ? value : normalized);
    }

    void link(ModuleKernel& modulator, uint32_t slot, KernelParameter& target, double amount) {
        modulator.parameters[modulator.ownParameterCount() + slot].setUIValue((amount + 1.0) / 2);
        kernel.setModulationTarget(&modulator, slot, &target);
    }

    AUAudioUnitStatus render(const AURenderEvent* events = nullptr) {
        AudioBufferList list;
        list.numberBuffers = 2;
        list.buffers[0].data = left.data();
        list.buffers[1].data = right.data();
        AudioTimeStamp timestamp;
        timestamp.sampleTime = static_cast<double>(sampleTime);
        sampleTime += callFrames;
        uint32_t flags = 0;
        const AURenderPullInputBlock pull{pullInput, this};
        return block(&flags, &timestamp, callFrames, 0, &list, events, &pull);
    }

    /// Holds `count` notes from the next render call on (MIDI on cable 0).
    void holdNotes(int count, int lowest = 48, int spacing = 3) {
        std::vector<AURenderEvent> events(static_cast<std::size_t>(count));
        for (int n = 0; n < count; ++n) {
            AURenderEvent& e = events[static_cast<std::size_t>(n)];
            e.eventSampleTime = sampleTime;
            e.eventType = AURenderEventType::midi;
            e.length = 3;
            e.data[0] = 0x90;
            e.data[1] = static_cast<uint8_t>(lowest + spacing * n);
            e.data[2] = 100;
            if (n > 0) events[static_cast<std::size_t>(n - 1)].next = &e;
        }
        render(events.empty() ? nullptr : events.data());
    }

    /// The host's input from now on: exact zeros (an effect whose source has stopped).
    void silenceInput() { input.assign(frames, 0.0f); }

    /// The left output's first frame of the last call.
    float firstOutputSample() const { return left[0]; }
    /// The last call's output channels.
    const std::vector<float>& outputLeft() const { return left; }
    const std::vector<float>& outputRight() const { return right; }

    ObjCAudioUnit unit;
    DSPKernel& kernel;
    /// Frames of each render call, 1 ... frames.
    AUAudioFrameCount callFrames = frames;
    std::vector<std::unique_ptr<ModuleAdapter>> adapters;

private:
    static AUAudioUnitStatus pullInput(void* context, uint32_t*, const AudioTimeStamp*,
                                       AUAudioFrameCount, int64_t, AudioBufferList* list) {
        auto& self = *static_cast<BenchUnit*>(context);
        list->numberBuffers = 2;
        list->buffers[0].data = self.input.data();
        list->buffers[1].data = self.input.data();
        return noErr;
    }

    AUInternalRenderBlock block;
    std::vector<float> left, right, input;
    int64_t sampleTime = 0;
};

inline std::size_t index(auto parameter) {
    return static_cast<std::size_t>(parameter);
}

inline void setPolyphony(BenchUnit& u, int voices) {
    u.kernel.setPolyphonySettings(
        {voices, PolyphonySameNoteRule::reuse, PolyphonyPriorityRule::newest});
}

} // namespace vemo::bench
