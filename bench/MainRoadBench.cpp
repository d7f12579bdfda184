// Cost of a sounding Instrument lane: VA Oscillator, VA Filter and Amp Envelope over 1 and 8
// voices, per rendered sample.

#include "core/engine/KernelLane.h"
#include "core/kernels/audio/AmpEnvelopeModuleKernel.h"
#include "core/kernels/audio/VAFilterModuleKernel.h"
#include "core/kernels/audio/VAOscillatorModuleKernel.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vemo;

// Benchmark arguments are (voice count, modulated flag).
void BM_MainRoadLane(benchmark::State& state) {
    const auto voices = static_cast<int>(state.range(0));
    const bool modulated = state.range(1) != 0;
    KernelLane lane(ModuleLaneType::instrument);
    lane.setPolyphony(voices);
    VAOscillatorModuleKernel oscillator;
    VAFilterModuleKernel filter;
    AmpEnvelopeModuleKernel envelope;
    uint64_t address = 0;
    for (ModuleKernel* k :
         {static_cast<ModuleKernel*>(&oscillator), static_cast<ModuleKernel*>(&filter),
          static_cast<ModuleKernel*>(&envelope)}) {
        // The first, second and third modules get 1 << 32, 2 << 32 and 3 << 32, distinct with the
        // low 32 bits zero.
        k->moduleAddress = ++address << 32;
        k->setSampleRate(48000.0);
        lane.appendModule(k);
    }
    filter.parameters[static_cast<std::size_t>(VAFilterModuleParameter::frequency)].setRampTarget(
        0.5, 0);
    if (modulated) {
        // The envelope sweeps every voice's cutoff: coefficients change every sample.
        envelope.setModulationTarget(
            0, &filter.parameters[static_cast<std::size_t>(VAFilterModuleParameter::frequency)]);
        // This is the first parameter past the envelope's own ones.
        envelope.parameters[envelope.ownParameterCount()].setRampTarget(0.8, 0);
    }

    MIDIMessageVector chord, none;
    chord.reserve(midiVectorReserve);
    none.reserve(midiVectorReserve);
    // One note-on per voice at velocity 100, spaced three semitones from 48: at 8 voices the notes
    // are 48, 51, … 69.
    for (int v = 0; v < voices; ++v)
        chord.push_back(MIDIMessage{0x90, static_cast<uint8_t>(48 + 3 * v), 100});
    StereoFrame frame;
    // The chord is processed once, untimed; the timed calls get an empty message vector.
    lane.process(chord, frame, 0.0);
    for (auto _ : state) {
        frame = StereoFrame{};
        lane.process(none, frame, 0.0);
        benchmark::DoNotOptimize(frame);
    }
    // One item is one rendered sample of the lane, whatever the voice count.
    state.SetItemsProcessed(state.iterations());
}
// Four runs: 1 or 8 voices, each unmodulated and modulated.
BENCHMARK(BM_MainRoadLane)->ArgsProduct({{1, 8}, {0, 1}});

} // namespace
