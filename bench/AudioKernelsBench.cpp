// Cost per sample of the oscillator, shaper and analysis kernels in an 8-voice lane, all voices
// sounding, reported as voice-samples per second.

#include "core/engine/KernelLane.h"
#include "core/engine/ModuleFactories.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Each iteration renders one frame through an 8-voice instrument lane holding only the kernel of
// the argument's type.
void BM_AudioKernel8Voices(benchmark::State& state) {
    const std::unique_ptr<vemo::ModuleAdapter> adapter =
        vemo::makeModuleAdapter(static_cast<int>(state.range(0)));
    vemo::ModuleKernel& kernel = *adapter->kernel();
    vemo::KernelLane lane(vemo::ModuleLaneType::instrument);
    lane.setPolyphony(8);
    kernel.allocateResources(48000.0);
    kernel.setSampleRate(48000.0);
    lane.appendModule(&kernel);
    vemo::MIDIMessageVector midi;
    midi.reserve(vemo::midiVectorReserve);
    // Eight note-ons at velocity 100, notes 48, 51, … 69, one for each voice.
    for (uint8_t n = 0; n < 8; ++n) midi.push_back({0x90, static_cast<uint8_t>(48 + 3 * n), 100});
    vemo::StereoFrame frame{0.25, -0.25};
    // This untimed call takes the notes in; the loop then sends no MIDI, so all eight voices stay
    // held.
    lane.process(midi, frame, 0.0);
    for (auto _ : state) {
        midi.clear();
        // Each frame starts from the same input, not from the last call's output.
        frame = {0.25, -0.25};
        lane.process(midi, frame, 0.0);
        benchmark::DoNotOptimize(frame);
    }
    // One iteration is one frame of 8 voices: 8 voice-samples.
    state.SetItemsProcessed(state.iterations() * 8);
    state.SetLabel(
        vemo::moduleFactoryTable()[static_cast<std::size_t>(state.range(0))].displayName);
}
BENCHMARK(BM_AudioKernel8Voices)
    ->Arg(7)
    ->Arg(8)
    ->Arg(11)
    ->Arg(12)
    ->Arg(13)
    ->Arg(15)
    ->Arg(16)
    ->Arg(24)
    ->Arg(30)
    ->Arg(39)
    ->Arg(46)
    ->Arg(54)
    ->Arg(68)
    ->Arg(70);

} // namespace
