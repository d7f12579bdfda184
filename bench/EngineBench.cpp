// The engine as a host drives it: 512-frame render calls at 48000 Hz through the audio unit's
// render block, on graphs from one instrument lane to a full 16-lane preset. Each benchmark
// reports ns per sample, ns per voice-sample where voices apply, and the real-time factor
// (seconds of audio rendered per second of CPU).

#include "core/engine/ModuleFactories.h"
#include "core/engine/ObjCAudioUnit.h"
#include "core/kernels/audio/AmpEnvelopeModuleKernel.h"
#include "core/kernels/audio/VAFilterModuleKernel.h"
#include "core/kernels/audio/VAOscillatorModuleKernel.h"
#include "core/kernels/modulation/LFOModuleKernel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>
#include <vector>

namespace {

using namespace vemo;

constexpr double sampleRate = 48000.0;
constexpr AUAudioFrameCount frames = 512;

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
};

LaneRouting external(int64_t i) {
    return {LaneRoutingType::external, i};
}
LaneRouting bus(int64_t i) {
    return {LaneRoutingType::bus, i};
}

/// One audio unit with its graph, driven like a host: render calls of 512 frames.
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
    ~BenchUnit() {
        std::lock_guard guard(kernel.graphLock);
        kernel.removeAllLanes();
    }

    std::size_t addLane(ModuleLaneType type, LaneRouting in, LaneRouting out) {
        std::lock_guard guard(kernel.graphLock);
        const std::size_t index = kernel.laneCount();
        kernel.insertLane(type, index);
        kernel.setLaneInput(index, in);
        kernel.setLaneOutput(index, out);
        return index;
    }

    ModuleKernel& add(std::size_t lane, int type) {
        adapters.push_back(makeModuleAdapter(type));
        ModuleAdapter& adapter = *adapters.back();
        adapter.setModuleAddress(uint64_t(adapters.size()) << 32);
        ModuleKernel& k = *adapter.kernel();
        kernel.prepareModule(&k);
        std::lock_guard guard(kernel.graphLock);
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
        std::lock_guard guard(kernel.graphLock);
        modulator.setModulationTarget(slot, &target);
    }

    AUAudioUnitStatus render(const AURenderEvent* events = nullptr) {
        AudioBufferList list;
        list.numberBuffers = 2;
        list.buffers[0].data = left.data();
        list.buffers[1].data = right.data();
        AudioTimeStamp timestamp;
        timestamp.sampleTime = static_cast<double>(sampleTime);
        sampleTime += frames;
        uint32_t flags = 0;
        const AURenderPullInputBlock pull{pullInput, this};
        return block(&flags, &timestamp, frames, 0, &list, events, &pull);
    }

    /// Holds `count` notes from the next render call on (MIDI on cable 0).
    void holdNotes(int count, int lowest = 48) {
        std::vector<AURenderEvent> events(static_cast<std::size_t>(count));
        for (int n = 0; n < count; ++n) {
            AURenderEvent& e = events[static_cast<std::size_t>(n)];
            e.eventSampleTime = sampleTime;
            e.eventType = AURenderEventType::midi;
            e.length = 3;
            e.data[0] = 0x90;
            e.data[1] = static_cast<uint8_t>(lowest + 3 * n);
            e.data[2] = 100;
            if (n > 0) events[static_cast<std::size_t>(n - 1)].next = &e;
        }
        render(events.empty() ? nullptr : events.data());
    }

    ObjCAudioUnit unit;
    DSPKernel& kernel;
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

std::size_t index(auto parameter) {
    return static_cast<std::size_t>(parameter);
}

/// B1's voice: LFO → VA Oscillator (Saw, Sync 2) → VA Filter (24 dB low-pass, cutoff swept by
/// the LFO every sample) → Amp Envelope.
struct InstrumentLane {
    InstrumentLane(BenchUnit& u, LaneRouting in, LaneRouting out) {
        const std::size_t lane = u.addLane(ModuleLaneType::instrument, in, out);
        lfoKernel = &u.add(lane, lfo);
        oscillator = &u.add(lane, vaOscillator);
        filter = &u.add(lane, vaFilter);
        envelope = &u.add(lane, ampEnvelope);
        BenchUnit::set(*lfoKernel, index(LFOModuleParameter::rate), 3.0);
        BenchUnit::set(*oscillator, index(VAOscillatorModuleParameter::waveform), 0);
        BenchUnit::set(*oscillator, index(VAOscillatorModuleParameter::sync), 2.0);
        BenchUnit::set(*filter, index(VAFilterModuleParameter::type), 1);
        BenchUnit::set(*filter, index(VAFilterModuleParameter::frequency), 1200.0);
        BenchUnit::set(*filter, index(VAFilterModuleParameter::resonance), 0.4);
        u.link(*lfoKernel, 0, filter->parameters[index(VAFilterModuleParameter::frequency)], 0.3);
        laneIndex = lane;
    }
    std::size_t laneIndex;
    ModuleKernel* lfoKernel;
    ModuleKernel* oscillator;
    ModuleKernel* filter;
    ModuleKernel* envelope;
};

/// B3: Reverb → Stereo Delay → Chorus → Compressor → Phaser → EQ Band on an Audio lane.
std::vector<ModuleKernel*> effectLane(BenchUnit& u, LaneRouting in, LaneRouting out) {
    const std::size_t lane = u.addLane(ModuleLaneType::audio, in, out);
    std::vector<ModuleKernel*> chain;
    for (int kind : {reverb, stereoDelay, chorus, compressor, phaser, eqBand})
        chain.push_back(&u.add(lane, kind));
    return chain;
}

void setPolyphony(BenchUnit& u, int voices) {
    std::lock_guard guard(u.kernel.graphLock);
    u.kernel.setPolyphonySettings(
        {voices, PolyphonySameNoteRule::reuse, PolyphonyPriorityRule::newest});
}

void report(benchmark::State& state, double voices) {
    const auto samples = static_cast<double>(state.iterations()) * frames;
    state.counters["ns/sample"] =
        benchmark::Counter(samples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (voices > 0)
        state.counters["ns/voice-sample"] = benchmark::Counter(
            samples * voices, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["realtime-x"] =
        benchmark::Counter(samples / sampleRate, benchmark::Counter::kIsRate);
}

void B1_InstrumentLane(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    BenchUnit u;
    setPolyphony(u, voices);
    InstrumentLane lane(u, external(0), external(0));
    u.holdNotes(voices);
    for (auto _ : state) benchmark::DoNotOptimize(u.render());
    report(state, voices);
}
BENCHMARK(B1_InstrumentLane)->Arg(1)->Arg(2)->Arg(4)->Arg(8);

void B2_HeavyVoice(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    BenchUnit u;
    setPolyphony(u, voices);
    InstrumentLane lane(u, external(0), external(0));
    for (int kind : {dsOscillator, distortion, combFilter}) u.add(lane.laneIndex, kind);
    u.holdNotes(voices);
    for (auto _ : state) benchmark::DoNotOptimize(u.render());
    report(state, voices);
}
BENCHMARK(B2_HeavyVoice)->Arg(1)->Arg(8);

void B3_EffectChain(benchmark::State& state) {
    BenchUnit u(kAudioUnitType_MusicEffect);
    effectLane(u, external(0), external(0));
    for (auto _ : state) benchmark::DoNotOptimize(u.render());
    report(state, 0);
}
BENCHMARK(B3_EffectChain);

void B4_MIDIIntoInstrument(benchmark::State& state) {
    BenchUnit u;
    setPolyphony(u, 8);
    const std::size_t midi = u.addLane(ModuleLaneType::midi, external(0), bus(0));
    for (int kind : {arpeggiator, chord, noteEcho}) u.add(midi, kind);
    InstrumentLane lane(u, bus(0), external(0));
    u.holdNotes(3, 60);
    for (auto _ : state) benchmark::DoNotOptimize(u.render());
    report(state, 8);
}
BENCHMARK(B4_MIDIIntoInstrument);

/// B5: 16 lanes, 8 instrument lanes of 8 voices each feeding 8 effect lanes through the buses;
/// the 8 LFOs also modulate 64 more parameters across the graph.
struct FullPreset {
    explicit FullPreset(BenchUnit& u) {
        setPolyphony(u, 8);
        for (int i = 0; i < 8; ++i) instruments.emplace_back(u, external(0), bus(i % 4));
        for (int i = 0; i < 8; ++i) {
            const auto chain = effectLane(u, bus(i % 4), external(0));
            targets.insert(targets.end(), chain.begin(), chain.end());
        }
        for (InstrumentLane& l : instruments) {
            targets.push_back(l.oscillator);
            targets.push_back(l.envelope);
        }
        // Slot 0 of every LFO already sweeps its filter; slots 1...7 reach the rest.
        std::size_t next = 0;
        for (InstrumentLane& l : instruments)
            for (uint32_t slot = 1; slot < 8; ++slot) {
                ModuleKernel& target = *targets[next++ % targets.size()];
                u.link(*l.lfoKernel, slot, target.parameters[firstContinuous(target)], 0.1);
            }
        u.holdNotes(8);
    }
    static std::size_t firstContinuous(const ModuleKernel& k) {
        for (std::size_t i = 1; i < k.parameters.size(); ++i)
            if (k.parameters[i].binding() == KernelParameter::Binding::perVoice ||
                k.parameters[i].binding() == KernelParameter::Binding::scalar)
                return i;
        return 0;
    }
    std::vector<InstrumentLane> instruments;
    std::vector<ModuleKernel*> targets;
};

void B5_FullPreset(benchmark::State& state) {
    BenchUnit u;
    FullPreset preset(u);
    std::vector<double> callMicroseconds;
    callMicroseconds.reserve(1 << 16);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(u.render());
        callMicroseconds.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    report(state, 64);
    std::sort(callMicroseconds.begin(), callMicroseconds.end());
    state.counters["p99-call-us"] =
        callMicroseconds[static_cast<std::size_t>(0.99 * (callMicroseconds.size() - 1))];
    state.counters["budget-us"] = 1e6 * frames / sampleRate;
}
BENCHMARK(B5_FullPreset)->Unit(benchmark::kMicrosecond);

void B6_ParameterStorm(benchmark::State& state) {
    BenchUnit u;
    setPolyphony(u, 8);
    InstrumentLane instrument(u, external(0), bus(0));
    const auto chain = effectLane(u, bus(0), external(0));
    u.holdNotes(8);

    // Host events: 8 parameters, one event each per sample.
    std::vector<ModuleKernel*> modules{instrument.oscillator, instrument.filter,
                                       instrument.envelope};
    modules.insert(modules.end(), chain.begin(), chain.end());
    std::vector<AUParameterAddress> automated;
    for (std::size_t m = 0; automated.size() < 8; ++m) {
        ModuleKernel& k = *modules[m % modules.size()];
        automated.push_back(k.moduleAddress | FullPreset::firstContinuous(k));
    }
    std::vector<AURenderEvent> events(frames * automated.size());
    // UI writes: 100 parameters through their adapters between render calls.
    std::vector<std::pair<ModuleAdapter*, uint64_t>> uiTargets;
    for (std::size_t i = 0; uiTargets.size() < 100; ++i) {
        ModuleAdapter& a = *u.adapters[i % u.adapters.size()];
        uiTargets.emplace_back(&a, 1 + (i / u.adapters.size()) % (a.parameterCount() - 1));
    }

    int64_t start = 0;
    float phase = 0.0f;
    for (auto _ : state) {
        state.PauseTiming();
        for (AUAudioFrameCount f = 0; f < frames; ++f)
            for (std::size_t p = 0; p < automated.size(); ++p) {
                AURenderEvent& e = events[f * automated.size() + p];
                e = AURenderEvent{};
                e.eventSampleTime = start + f;
                e.parameterAddress = automated[p];
                e.value = 0.5f + 0.4f * std::sin(phase + 0.01f * f + p);
                if (f + p > 0) events[f * automated.size() + p - 1].next = &e;
            }
        state.ResumeTiming();
        for (auto& [adapter, parameter] : uiTargets)
            adapter->setUIValueForParameter(0.5f + 0.3f * std::sin(phase + parameter), parameter);
        benchmark::DoNotOptimize(u.render(events.data()));
        start += frames;
        phase += 0.1f;
    }
    report(state, 8);
}
BENCHMARK(B6_ParameterStorm);

/// How long an edit holds the graph lock to insert a Digital Delay whose buffers were already
/// allocated (the render thread skips its segment for that long).
void LockHold_InsertDigitalDelay(benchmark::State& state) {
    BenchUnit u(kAudioUnitType_MusicEffect);
    const std::size_t lane = u.addLane(ModuleLaneType::audio, external(0), external(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto adapter = makeModuleAdapter(digitalDelay);
        adapter->setModuleAddress(uint64_t(9999) << 32);
        ModuleKernel* delay = adapter->kernel();
        u.kernel.prepareModule(delay);
        state.ResumeTiming();
        u.kernel.insertModule(delay, lane, 0);
        state.PauseTiming();
        {
            std::lock_guard guard(u.kernel.graphLock);
            u.kernel.removeModule(delay, lane);
        }
        state.ResumeTiming();
    }
}
BENCHMARK(LockHold_InsertDigitalDelay)->Unit(benchmark::kMicrosecond);

} // namespace
