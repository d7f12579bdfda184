// Cost per sample of the audio-lane effect kernels, and what a delay costs to join the graph.

#include "core/engine/KernelLane.h"
#include "core/engine/ModuleFactories.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <memory>

namespace {

constexpr double rate = 48000.0;

/// Samples per second of one kernel alone in an Audio lane, fed a sine.
void BM_EffectPerSample(benchmark::State& state) {
    const auto type = static_cast<int>(state.range(0));
    const std::unique_ptr<vemo::ModuleAdapter> adapter = vemo::makeModuleAdapter(type);
    vemo::ModuleKernel& kernel = *adapter->kernel();
    std::atomic<double> tempo{120.0};
    kernel.tempo = &tempo;
    kernel.allocateResources(rate);
    kernel.setSampleRate(rate);
    vemo::KernelLane lane(vemo::ModuleLaneType::audio);
    lane.appendModule(&kernel);
    vemo::MIDIMessageVector midi;
    double phase = 0.0;
    for (auto _ : state) {
        vemo::StereoFrame frame{std::sin(phase), std::cos(phase)};
        phase += 0.05;
        lane.process(midi, frame, 0.0);
        benchmark::DoNotOptimize(frame);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(vemo::moduleFactoryTable()[std::size_t(type)].displayName);
}
BENCHMARK(BM_EffectPerSample)
    ->Arg(0)   // All Pass
    ->Arg(6)   // Chorus
    ->Arg(10)  // Compressor
    ->Arg(14)  // Digital Delay
    ->Arg(20)  // EQ Band
    ->Arg(23)  // Flanger
    ->Arg(38)  // Noise Gate
    ->Arg(49)  // Phaser
    ->Arg(56)  // Reverb
    ->Arg(57)  // Ring Mod
    ->Arg(60); // Stereo Delay

/// The reset a module gets when it joins the graph (under the graph lock): after
/// allocateResources a fresh delay has nothing to clear. Range 1: the delay played before, so
/// the reset has to empty its 12-second buffer.
void BM_DelayResetUnderTheLock(benchmark::State& state) {
    const bool played = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::unique_ptr<vemo::ModuleAdapter> adapter = vemo::makeModuleAdapter(14);
        vemo::ModuleKernel& kernel = *adapter->kernel();
        kernel.allocateResources(rate);
        if (played) {
            vemo::LaneVoiceState voices;
            vemo::MIDIMessageVector midi;
            voices.left[0] = 1.0;
            kernel.process1(midi, voices, 0.0);
        }
        state.ResumeTiming();
        kernel.setSampleRate(rate);
    }
}
BENCHMARK(BM_DelayResetUnderTheLock)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
