// Cost of one sample of each modulator kernel on an eight-voice instrument lane, with a
// modulated target so that the push is part of the cost. Reports samples per second.

#include "core/engine/LaneVoiceState.h"
#include "core/engine/ModuleFactories.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

void BM_Modulator8(benchmark::State& state) {
    const auto adapter = vemo::makeModuleAdapter(static_cast<int>(state.range(0)));
    vemo::ModuleKernel& kernel = *adapter->kernel();
    state.SetLabel(vemo::moduleFactoryTable()[state.range(0)].displayName);

    std::array<double, 8> targetValues{};
    vemo::KernelParameter target;
    target.bindPerVoice(targetValues, vemo::ParameterScalingCurve::linear, false, 0.0, 1.0, 0.5);
    target.setVoiceCount(8);

    kernel.setVoiceCount(8);
    kernel.setSampleRate(48000.0);
    kernel.setModulationTarget(0, &target);
    vemo::LaneVoiceState voices(vemo::ModuleLaneType::instrument);
    voices.voiceCount = 8;
    for (int v = 0; v < 8; ++v) {
        voices.left[v] = 0.25 * v;
        voices.right[v] = -0.1 * v;
        voices.pitch[v] = 110.0 * (v + 1);
    }
    vemo::MIDIMessageVector midi;
    midi.reserve(vemo::midiVectorReserve);

    for (auto _ : state) {
        kernel.process8(midi, voices, 0.0);
        target.update8(0);
        benchmark::DoNotOptimize(targetValues);
    }
    state.SetItemsProcessed(state.iterations());
}
// Audio-to-Mod, Envelope Generator, Envelope Follower, LFO, Macro, Macro Button, MIDI Source,
// Multiply-Add, Pitch Follower, Random, Simple LFO.
BENCHMARK(BM_Modulator8)
    ->Arg(3)
    ->Arg(18)
    ->Arg(19)
    ->Arg(26)
    ->Arg(28)
    ->Arg(29)
    ->Arg(34)
    ->Arg(37)
    ->Arg(51)
    ->Arg(53)
    ->Arg(59);

} // namespace
