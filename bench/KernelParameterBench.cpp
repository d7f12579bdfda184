// Cost of the per-sample parameter update, idle and while a ramp runs.

#include "core/engine/KernelParameter.h"

#include <benchmark/benchmark.h>

namespace {

void BM_IdleUpdate(benchmark::State& state) {
    double level = 0.5;
    vemo::KernelParameter p;
    // Binds the parameter to `level` on a logarithmic curve over 20 to 20000.
    p.bind(level, vemo::ParameterScalingCurve::logarithmic, true, 20.0, 20000.0);
    // One update runs before timing, so the loop times only repeated calls with no ramp and no
    // modulation set.
    p.update1(0);
    for (auto _ : state) benchmark::DoNotOptimize(p.update1(0));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IdleUpdate);

void BM_ModulatedPerVoiceUpdate8(benchmark::State& state) {
    std::array<double, 8> cutoff{};
    vemo::KernelParameter p;
    p.bindPerVoice(cutoff, vemo::ParameterScalingCurve::logarithmic, true, 20.0, 20000.0, 1000.0);
    p.setVoiceCount(8);
    double m = 0.0;
    for (auto _ : state) {
        // Every iteration writes a new value into all eight modulation slots and raises the flag,
        // so each timed update8 has a change to apply.
        for (int k = 0; k < 8; ++k) p.modulation[k] = m;
        p.modulationChanged = true;
        // m climbs by 0.001 and drops back to 0 once it passes 0.5.
        m = m > 0.5 ? 0.0 : m + 0.001;
        benchmark::DoNotOptimize(p.update8(0));
    }
    // Each call updates eight voices, so items are voice-samples.
    state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_ModulatedPerVoiceUpdate8);

} // namespace
