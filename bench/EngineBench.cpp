// The engine as a host drives it: 512-frame render calls at 48000 Hz through the audio unit's
// render block, on graphs from one instrument lane to a full 16-lane preset. Each benchmark
// reports ns per sample, ns per voice-sample where voices apply, and the real-time factor
// (seconds of audio rendered per second of CPU).

#include "bench/BenchUnit.h"
#include "core/engine/UsableCPUs.h"
#include "core/kernels/audio/AmpEnvelopeModuleKernel.h"
#include "core/kernels/audio/VAFilterModuleKernel.h"
#include "core/kernels/audio/VAOscillatorModuleKernel.h"
#include "core/kernels/modulation/LFOModuleKernel.h"
#include "core/kernels/modulation/StaticPitchKernels.h"
#include "core/kernels/modulation/VibratoModuleKernel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <pthread.h>
#include <sched.h>
#include <thread>
#include <time.h>
#include <vector>

namespace {

using namespace vemo;
using namespace vemo::bench;

/// B1's voice: LFO → VA Oscillator (Saw, Sync 2) → VA Filter (24 dB low-pass, cutoff swept by
/// the LFO every sample) → Amp Envelope.
struct InstrumentLane {
    /// `lfoLast`: the LFO comes after the envelope and leaves its own lane's filter alone.
    InstrumentLane(BenchUnit& u, LaneRouting in, LaneRouting out, bool lfoLast = false) {
        const std::size_t lane = u.addLane(ModuleLaneType::instrument, in, out);
        if (!lfoLast) lfoKernel = &u.add(lane, lfo);
        oscillator = &u.add(lane, vaOscillator);
        filter = &u.add(lane, vaFilter);
        envelope = &u.add(lane, ampEnvelope);
        if (lfoLast) lfoKernel = &u.add(lane, lfo);
        BenchUnit::set(*lfoKernel, index(LFOModuleParameter::rate), 3.0);
        BenchUnit::set(*oscillator, index(VAOscillatorModuleParameter::waveform), 0);
        BenchUnit::set(*oscillator, index(VAOscillatorModuleParameter::sync), 2.0);
        BenchUnit::set(*filter, index(VAFilterModuleParameter::type), 1);
        BenchUnit::set(*filter, index(VAFilterModuleParameter::frequency), 1200.0);
        BenchUnit::set(*filter, index(VAFilterModuleParameter::resonance), 0.4);
        if (!lfoLast)
            u.link(*lfoKernel, 0, filter->parameters[index(VAFilterModuleParameter::frequency)],
                   0.3);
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

/// Renders until the 20 ms ramps of the values just set have run out, so that a count of
/// instructions over a few calls (callgrind) sees the steady state.
void warmUp(BenchUnit& u) {
    for (int call = 0; call < 20; ++call) u.render();
}

/// The render threads the application takes by default on the CPUs this process may use.
std::size_t defaultPool() {
    return RenderWorkers::defaultRenderThreads(usableCPUsOfProcess());
}

void report(benchmark::State& state, double voices, AUAudioFrameCount callFrames = frames) {
    const auto samples = static_cast<double>(state.iterations()) * callFrames;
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

/// B14: one render call whose first frame brings a burst of MIDI on cable 0 through a Chord
/// (three notes of each) into 8 voices: Arg(0) 48 note-ons and note-offs, which every vector
/// takes; Arg(1) 600 note-ons then their 600 note-offs, where the releases make room; Arg(2)
/// 1200 note-offs, which fold into All Notes Off.
void B14_MIDIBurst(benchmark::State& state) {
    BenchUnit u;
    setPolyphony(u, 8);
    u.add(u.addLane(ModuleLaneType::midi, external(0), bus(0)), chord);
    InstrumentLane lane(u, bus(0), external(0));
    const int notes = state.range(0) == 0 ? 24 : 600;
    std::vector<AURenderEvent> events;
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < notes; ++i) {
            AURenderEvent e;
            // Before the buffer: applied at its first frame, whatever its time stamp.
            e.eventSampleTime = 0;
            e.eventType = AURenderEventType::midi;
            e.length = 3;
            const bool on = pass == 0 && state.range(0) != 2;
            e.data[0] = static_cast<uint8_t>((on ? 0x90 : 0x80) | (i / 80 % 16));
            e.data[1] = static_cast<uint8_t>(24 + i % 80);
            e.data[2] = on ? 100 : 0;
            events.push_back(e);
        }
    for (std::size_t i = 1; i < events.size(); ++i) events[i - 1].next = &events[i];
    warmUp(u);
    for (auto _ : state) benchmark::DoNotOptimize(u.render(events.data()));
    report(state, 8);
}
BENCHMARK(B14_MIDIBurst)->Arg(0)->Arg(1)->Arg(2);

/// B5: 16 lanes, 8 instrument lanes of 8 voices each feeding 8 effect lanes through the buses;
/// the 8 LFOs also modulate 56 more parameters across the graph.
struct FullPreset {
    /// Which part of the graph to build: all of it, or its instrument or effect lanes alone (the
    /// effect lanes then take the host's input); `extraLinks` off leaves each LFO on its filter.
    enum class Lanes { all, instruments, effects };

    explicit FullPreset(BenchUnit& u, bool extraLinks = true, Lanes lanes = Lanes::all) {
        setPolyphony(u, 8);
        if (lanes != Lanes::effects)
            for (int i = 0; i < 8; ++i) instruments.emplace_back(u, external(0), bus(i % 4));
        if (lanes != Lanes::instruments)
            for (int i = 0; i < 8; ++i) {
                const auto chain =
                    effectLane(u, lanes == Lanes::all ? bus(i % 4) : external(0), external(0));
                targets.insert(targets.end(), chain.begin(), chain.end());
            }
        for (InstrumentLane& l : instruments) {
            targets.push_back(l.oscillator);
            targets.push_back(l.envelope);
        }
        // Slot 0 of every LFO already sweeps its filter; slots 1...7 reach the rest.
        std::size_t next = 0;
        if (extraLinks)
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

/// Times of render calls: the slowest ones are what a host's deadline sees.
class CallTimes {
public:
    CallTimes() { microseconds.reserve(1 << 16); }
    void add(std::chrono::steady_clock::duration d) {
        microseconds.push_back(std::chrono::duration<double, std::micro>(d).count());
    }
    /// p99 and slowest call, the audio they cover and the buffer's duration, in microseconds.
    void report(benchmark::State& state) {
        std::sort(microseconds.begin(), microseconds.end());
        state.counters["p99-call-us"] =
            microseconds[static_cast<std::size_t>(0.99 * double(microseconds.size() - 1))];
        state.counters["slowest-call-us"] = microseconds.back();
        state.counters["audio-s"] = double(microseconds.size()) * frames / sampleRate;
        state.counters["budget-us"] = 1e6 * frames / sampleRate;
    }

private:
    std::vector<double> microseconds;
};

/// The render thread in B5 with the default pool: on its ordinary scheduling, or first-in
/// first-out real-time scheduling as the application's render thread gets it from a sound
/// server that grants it (the workers follow the render thread's scheduling).
constexpr int realTimePriority = 10;

/// B5 on the render thread alone (argument 1) or with the default pool (argument 0: the render
/// thread and min(4, CPUs - 1) workers, of the CPUs this process may use); wall time.
void B5_FullPreset(benchmark::State& state) {
    BenchUnit u;
    u.kernel.setRenderThreads(state.range(0) > 0 ? std::size_t(state.range(0)) : defaultPool());
    state.counters["threads"] = double(u.kernel.renderThreads());
    FullPreset preset(u);
    CallTimes calls;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(u.render());
        calls.add(std::chrono::steady_clock::now() - start);
    }
    report(state, 64);
    // The slowest call of the run (--benchmark_min_time=8 renders about 60 s of audio at 8
    // times real time).
    calls.report(state);
}
BENCHMARK(B5_FullPreset)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

/// B5 paced as the application renders it, with the default pool (threads 0) or on the render
/// thread alone (threads 1); `realtime` 1: under a sound server that grants real-time
/// scheduling, the render thread (and so the workers) first-in first-out at realTimePriority,
/// counter `realtime-sched` 1 (0 where the process may not take it: then ordinary scheduling);
/// `realtime` 0: ordinary scheduling, as without such a server. A call every quarter of a
/// buffer, as a host calls once per buffer: the threads rest between calls (the workers fall
/// asleep and are woken, as in the application), and a thread that never rests would be held
/// off the processor by the system's cap on real-time threads. 60 s of audio; time of the calls
/// alone.
void B5_FullPresetRealTime(benchmark::State& state) {
    sched_param old{};
    int oldPolicy = SCHED_OTHER;
    pthread_getschedparam(pthread_self(), &oldPolicy, &old);
    sched_param wanted{};
    wanted.sched_priority = realTimePriority;
    const bool granted =
        state.range(0) != 0 && pthread_setschedparam(pthread_self(), SCHED_FIFO, &wanted) == 0;
    {
        BenchUnit u;
        u.kernel.setRenderThreads(state.range(1) > 0 ? std::size_t(state.range(1)) : defaultPool());
        state.counters["threads"] = double(u.kernel.renderThreads());
        state.counters["realtime-sched"] = granted ? 1.0 : 0.0;
        FullPreset preset(u);
        const auto period =
            std::chrono::microseconds(static_cast<int64_t>(1e6 * frames / sampleRate / 4));
        CallTimes calls;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(u.render());
            const auto end = std::chrono::steady_clock::now();
            calls.add(end - start);
            state.SetIterationTime(std::chrono::duration<double>(end - start).count());
            std::this_thread::sleep_until(start + period);
        }
        report(state, 64);
        calls.report(state);
    }
    if (granted) pthread_setschedparam(pthread_self(), oldPolicy, &old);
}
BENCHMARK(B5_FullPresetRealTime)
    ->ArgNames({"realtime", "threads"})
    ->ArgsProduct({{1, 0}, {0, 1}})
    ->Iterations(static_cast<int64_t>(60 * sampleRate / frames))
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();

/// CPU time of the whole process so far (every thread), in seconds.
double processCPUSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

/// B13: what the pool gains on lanes that need not wait for each other: `lanes` B1 lanes of
/// `voices` voices each (every note held), in render calls of `frames` frames back to back, on
/// the render thread alone (threads 1) or with the default pool (threads 0); wall time. Counter
/// `cpu-x`: the process's CPU time over the wall time (the cores the rendering kept busy).
void B13_WorkerLanes(benchmark::State& state) {
    const auto lanes = static_cast<int>(state.range(0));
    const auto voices = static_cast<int>(state.range(1));
    BenchUnit u;
    u.callFrames = static_cast<AUAudioFrameCount>(state.range(2));
    u.kernel.setRenderThreads(state.range(3) > 0 ? std::size_t(state.range(3)) : defaultPool());
    state.counters["threads"] = double(u.kernel.renderThreads());
    setPolyphony(u, voices);
    for (int i = 0; i < lanes; ++i) InstrumentLane(u, external(0), external(0));
    u.holdNotes(voices);
    warmUp(u);
    const double cpu = processCPUSeconds();
    const auto wall = std::chrono::steady_clock::now();
    const DSPKernel::SharingCounts before = u.kernel.sharingCounts();
    for (auto _ : state) benchmark::DoNotOptimize(u.render());
    const DSPKernel::SharingCounts after = u.kernel.sharingCounts();
    // Of the blocks the pool could have helped with, the share it did.
    state.counters["shared"] =
        after.shareable > before.shareable
            ? double(after.shared - before.shared) / double(after.shareable - before.shareable)
            : 0.0;
    state.counters["cpu-x"] =
        (processCPUSeconds() - cpu) /
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
    report(state, lanes * voices, u.callFrames);
}
BENCHMARK(B13_WorkerLanes)
    ->ArgNames({"lanes", "voices", "frames", "threads"})
    ->ArgsProduct({{1, 2, 4, 8}, {1, 8}, {64, 128, 512}, {1, 0}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

/// One measured render call of B7 and B8, out of line so that callgrind can count it alone
/// (`--collect-atstart=no --toggle-collect='*restingCall*'`), without the calls that settle.
[[gnu::noinline]] AUAudioUnitStatus restingCall(BenchUnit& u) {
    return u.render();
}

/// B7: lanes with nothing to do, skipping at rest (argument 1) or rendering every stretch (0).
/// An Audio lane (VA Filter, EQ Band) whose input has gone silent and whose tail has died.
void B7_QuietEffectLane(benchmark::State& state) {
    BenchUnit u(kAudioUnitType_MusicEffect);
    u.kernel.idleSkipping = state.range(0) != 0;
    const std::size_t lane = u.addLane(ModuleLaneType::audio, external(0), external(0));
    ModuleKernel& filter = u.add(lane, vaFilter);
    BenchUnit::set(filter, index(VAFilterModuleParameter::frequency), 1200.0);
    BenchUnit::set(filter, index(VAFilterModuleParameter::resonance), 0.4);
    u.add(lane, eqBand);
    u.silenceInput();
    for (int call = 0; call < 200; ++call) u.render(); // the tail dies
    for (auto _ : state) benchmark::DoNotOptimize(restingCall(u));
    report(state, 0);
}
BENCHMARK(B7_QuietEffectLane)->Arg(0)->Arg(1);

/// B8: an Instrument lane of 8 voices without a note whose every module can rest: Envelope
/// Generator sweeping a VA Filter, Amp Envelope.
void B8_RestingInstrumentLane(benchmark::State& state) {
    BenchUnit u;
    u.kernel.idleSkipping = state.range(0) != 0;
    setPolyphony(u, 8);
    const std::size_t lane = u.addLane(ModuleLaneType::instrument, external(0), external(0));
    ModuleKernel& envelope = u.add(lane, envelopeGenerator);
    ModuleKernel& filter = u.add(lane, vaFilter);
    u.add(lane, ampEnvelope);
    u.link(envelope, 0, filter.parameters[index(VAFilterModuleParameter::frequency)], -0.3);
    for (int call = 0; call < 20; ++call) u.render();
    for (auto _ : state) benchmark::DoNotOptimize(restingCall(u));
    report(state, 8);
}
BENCHMARK(B8_RestingInstrumentLane)->Arg(0)->Arg(1);

// ---- Resting voices ---------------------------------------------------------------------------

/// B12: an Instrument lane of 8 voices with no note held, whose voices can rest behind their Amp
/// Envelope (argument 1) or render throughout (0): Envelope Generator sweeping the cutoff,
/// Vibrato, two VA Oscillators a fifth apart, VA Filter (12 dB B), Amp Envelope.
void B12_RestingVoices(benchmark::State& state) {
    BenchUnit u;
    u.kernel.voiceResting = state.range(0) != 0;
    setPolyphony(u, 8);
    const std::size_t lane = u.addLane(ModuleLaneType::instrument, external(0), external(0));
    ModuleKernel& envelope = u.add(lane, envelopeGenerator);
    ModuleKernel& vibratoKernel = u.add(lane, vibrato);
    BenchUnit::set(vibratoKernel, index(VibratoModuleParameter::rate), 5.3);
    BenchUnit::set(vibratoKernel, index(VibratoModuleParameter::depth), 0.1);
    u.add(lane, vaOscillator);
    ModuleKernel& interval = u.add(lane, relativePitch);
    BenchUnit::set(interval, index(RelativePitchModuleParameter::semitones), -7.0);
    u.add(lane, vaOscillator);
    ModuleKernel& filter = u.add(lane, vaFilter);
    BenchUnit::set(filter, index(VAFilterModuleParameter::type),
                   static_cast<int>(VAFilterModuleParameterTypeItem::lowPass12B));
    BenchUnit::set(filter, index(VAFilterModuleParameter::frequency), 4000.0);
    u.add(lane, ampEnvelope);
    u.link(envelope, 0, filter.parameters[index(VAFilterModuleParameter::frequency)], -0.3);
    for (int call = 0; call < 200; ++call) u.render(); // the envelope comes to rest
    for (auto _ : state) benchmark::DoNotOptimize(restingCall(u));
    state.counters["resting-frames"] =
        static_cast<double>(u.kernel.lanes[lane].voiceRestingFrames());
    report(state, 8);
}
BENCHMARK(B12_RestingVoices)->Arg(0)->Arg(1);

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
        u.kernel.removeModule(delay, lane);
        state.ResumeTiming();
    }
}
BENCHMARK(LockHold_InsertDigitalDelay)->Unit(benchmark::kMicrosecond);

// ---- Modulation links and lanes -------------------------------------------------------------

/// B9: what B5's 56 extra links cost. Argument 0: B5 without them (each LFO sweeps only its own
/// filter), 1: B5 as it is, 2: its eight instrument lanes alone, 3: its eight effect lanes alone
/// (on the host's input). (1 - 0) / 56 is one link's cost; 3 / 48 one effect module's.
void B9_FullPresetLinks(benchmark::State& state) {
    using Lanes = FullPreset::Lanes;
    const int64_t which = state.range(0);
    BenchUnit u(which == 3 ? kAudioUnitType_MusicEffect : kAudioUnitType_MusicDevice);
    FullPreset preset(u, which == 1,
                      which == 2 ? Lanes::instruments : (which == 3 ? Lanes::effects : Lanes::all));
    warmUp(u);
    for (auto _ : state) benchmark::DoNotOptimize(u.render());
    report(state, which == 3 ? 0 : 64);
}
BENCHMARK(B9_FullPresetLinks)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

/// B11: one of B5's links alone: an LFO of an eight-voice lane sweeping the first continuous
/// parameter of one effect on the host's input (first argument: its module type number; for
/// the Amp Envelope and the VA Oscillator the module sits in an instrument lane behind a VA
/// Oscillator). Second argument 0: no link; 1: the LFO before its target (its lane, or the lane
/// before), reaching it in the same frame; 2: the LFO in a lane after its target's, reaching it
/// one frame late.
void B11_LinkPerTarget(benchmark::State& state) {
    const auto kind = static_cast<int>(state.range(0));
    const int64_t linked = state.range(1);
    BenchUnit u(kAudioUnitType_MusicEffect);
    setPolyphony(u, 8);
    const bool inLane = kind == ampEnvelope || kind == vaOscillator;
    const std::size_t instrument =
        u.addLane(ModuleLaneType::instrument, external(0), inLane ? external(0) : off);
    ModuleKernel* sweep = linked != 2 ? &u.add(instrument, lfo) : nullptr;
    ModuleKernel* target = nullptr;
    if (inLane) {
        if (kind == ampEnvelope) u.add(instrument, vaOscillator);
        target = &u.add(instrument, kind);
    } else {
        target = &u.add(u.addLane(ModuleLaneType::audio, external(0), external(0)), kind);
    }
    if (linked == 2) sweep = &u.add(u.addLane(ModuleLaneType::instrument, external(0), off), lfo);
    BenchUnit::set(*sweep, index(LFOModuleParameter::rate), 3.0);
    if (linked != 0)
        u.link(*sweep, 0, target->parameters[FullPreset::firstContinuous(*target)], 0.1);
    u.holdNotes(8);
    warmUp(u);
    for (auto _ : state) benchmark::DoNotOptimize(u.render());
    report(state, 0);
    state.SetLabel(moduleFactoryTable()[std::size_t(kind)].displayName);
}
BENCHMARK(B11_LinkPerTarget)
    ->ArgsProduct({{reverb, stereoDelay, chorus, compressor, phaser, eqBand, vaOscillator,
                    ampEnvelope},
                   {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond);

/// B10: eight B1 lanes of eight voices whose LFOs also sweep the next lane's filter. First
/// argument 0: a chain, lane 0 into 1 ... 6 into 7; 1: a ring, lane 7 into lane 0 as well (a
/// push one frame late that closes a cycle through all eight lanes). Second argument 1: each
/// LFO at the end of its lane, sweeping only the next lane's filter.
void B10_LaneCycle(benchmark::State& state) {
    BenchUnit u;
    setPolyphony(u, 8);
    std::vector<InstrumentLane> lanes;
    lanes.reserve(8);
    for (int i = 0; i < 8; ++i)
        lanes.emplace_back(u, external(0), external(0), state.range(1) != 0);
    for (std::size_t i = 0; i < 8; ++i) {
        if (i == 7 && state.range(0) == 0) break;
        ModuleKernel& next = *lanes[(i + 1) % 8].filter;
        const uint32_t slot = state.range(1) != 0 ? 0 : 1; // the next free slot
        u.link(*lanes[i].lfoKernel, slot,
               next.parameters[index(VAFilterModuleParameter::frequency)], -0.2);
    }
    u.holdNotes(8);
    warmUp(u);
    for (auto _ : state) benchmark::DoNotOptimize(u.render());
    report(state, 64);
}
BENCHMARK(B10_LaneCycle)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

} // namespace
