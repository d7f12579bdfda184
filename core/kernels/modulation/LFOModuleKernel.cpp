#include "core/kernels/modulation/LFOModuleKernel.h"

#include "core/engine/FastMath.h"
#include "core/engine/ModuleFactories.h"
#include "core/engine/TargetClones.h"
#include "core/engine/VemoMath.h"
#include "core/kernels/modulation/ModulatorClock.h"

#include <algorithm>
#include <cmath>

namespace vemo {

namespace {

using P = LFOModuleParameter;

/// A waiting voice sits just before the end of a cycle, with its count beyond any limit, until a
/// note restarts it.
constexpr double waitingPhase = 1.0 - 1e-8;
constexpr double waitingCount = LFOModuleKernel::unlimitedCycles - 1e-8;
/// Taken off a limited Cycles value, so the last cycle stops just before its end instead of
/// wrapping into the next one.
constexpr double lastCycleMargin = 1e-7;

/// Rises from -1 to +1 at t = tilt and falls back; at tilt +-1 the branch that would divide by
/// 0 is never the one selected.
double triangleValue(double phi, double tilt) {
    const double t = 2.0 * phi - 1.0;
    return t < tilt ? (2.0 * t + 1.0 - tilt) / (1.0 + tilt) : (tilt + 1.0 - 2.0 * t) / (1.0 - tilt);
}

double squareValue(double phi, double tilt) {
    return phi < 0.5 * tilt + 0.5 ? 1.0 : -1.0;
}

} // namespace

LFOModuleKernel::LFOModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(P::count), true) {
    parameter(P::on).bindBool(enabled);
    parameter(P::waveform).bindInt(waveform, square);
    parameter(P::sync).bindInt(sync, 11);
    parameter(P::rate).bindPerVoice(rate, ParameterScalingCurve::logarithmic, true, minRate,
                                    maxRate, 1.0);
    parameter(P::offset).bindPerVoice(offset, ParameterScalingCurve::logarithmic, true, 0.5, 2.0,
                                      1.0);
    parameter(P::tilt).bindPerVoice(tilt, ParameterScalingCurve::linear, true, -1.0, 1.0, 0.0);
    parameter(P::phase).bindPerVoice(phaseShift, ParameterScalingCurve::linear, true, 0.0, 1.0,
                                     0.0);
    parameter(P::depth).bindPerVoice(depth, ParameterScalingCurve::linear, true, 0.0, 1.0, 0.5);
    parameter(P::bias).bindPerVoice(bias, ParameterScalingCurve::linear, true, -1.0, 1.0, 0.0);
    parameter(P::cycles).bindPerVoice(cycles, ParameterScalingCurve::cubeRoot, true, 0.0,
                                      unlimitedCycles, unlimitedCycles);
    parameter(P::trigger).bindInt(trigger, 2);
    reset();
}

void LFOModuleKernel::restartAll() {
    const bool running = trigger == static_cast<int32_t>(ModulatorTriggerMode::free);
    clock.setAll(running ? 0.0 : waitingPhase, running ? 0.0 : waitingCount);
}

void LFOModuleKernel::reset() {
    clock.computeIncrements(8, sync, rate, offset, lastTempo, sampleRate);
    restartAll();
    clock.forgetNotes();
    scope.reset(sampleRate / ModulatorScopeFeed::rate);
}

const void* LFOModuleKernel::pullMetadata(uint64_t) {
    return scope.pull();
}

/// Cloned for AVX, whose three-operand forms and blends shorten the vector code; without fused
/// multiply-add every operation rounds as in the default clone.
///
/// Three passes over the block: the phases of every frame (into the output rows), the waveform
/// in their place, then the outputs. The sine runs on four phases per vector: the frames' shared
/// phase where the voices are at one phase (free-running, or restarted together), the voices'
/// phases elsewhere; each lane rounds as the scalar sine would, so the grouping never changes a
/// value.
template <int N>
VEMO_AVX_CLONES void LFOModuleKernel::renderVoices(int frames, std::array<double, 8>* outputRows) {
    for (int f = 0; f < frames; ++f) {
        std::array<double, 8>& phi = outputRows[f];
        if constexpr (N == 1)
            phi[0] = wrapPhase(clock.phase[0] + phaseShift[0]);
        else if constexpr (N >= 4)
            for (int v = 0; v < N; v += 4)
                store4(&phi[v], wrapPhase(load4(&clock.phase[v]) + load4(&phaseShift[v])));
        else
            for (int v = 0; v < N; v += 2)
                store2(&phi[v], wrapPhase(load2(&clock.phase[v]) + load2(&phaseShift[v])));
        clock.advanceAll<N>(cycles, unlimitedCycles);
    }

    if (waveform == triangle) {
        for (int f = 0; f < frames; ++f)
            for (int v = 0; v < N; ++v) outputRows[f][v] = triangleValue(outputRows[f][v], tilt[v]);
    } else if (waveform == square) {
        for (int f = 0; f < frames; ++f)
            for (int v = 0; v < N; ++v) outputRows[f][v] = squareValue(outputRows[f][v], tilt[v]);
    } else {
        alignas(32) std::array<double, RenderBlock::maxFrames + 3> shared{};
        std::array<int, RenderBlock::maxFrames> sharedFrame;
        int sharedCount = 0;
        for (int f = 0; f < frames; ++f) {
            std::array<double, 8>& row = outputRows[f];
            if (allVoicesAlike<N>(row)) {
                sharedFrame[std::size_t(sharedCount)] = f;
                shared[std::size_t(sharedCount++)] = row[0];
            } else if constexpr (N == 2) {
                store2(&row[0], sinpiFast(2.0 * load2(&row[0])));
            } else if constexpr (N >= 4) {
                for (int v = 0; v < N; v += 4) store4(&row[v], sinpiFast(2.0 * load4(&row[v])));
            }
        }
        for (int i = 0; i < sharedCount; i += 4)
            store4(&shared[std::size_t(i)], sinpiFast(2.0 * load4(&shared[std::size_t(i)])));
        for (int i = 0; i < sharedCount; ++i) {
            std::array<double, 8>& row = outputRows[sharedFrame[std::size_t(i)]];
            for (int v = 0; v < N; ++v) row[v] = shared[std::size_t(i)];
        }
    }

    for (int f = 0; f < frames; ++f) {
        std::array<double, 8>& out = outputRows[f];
        for (int v = N; v < 8; ++v) out[v] = output[v];
        if constexpr (N == 1)
            out[0] = clampNum(depth[0] * (bias[0] + out[0]), -1.0, 1.0);
        else if constexpr (N >= 4)
            for (int v = 0; v < N; v += 4)
                store4(&out[v],
                       clampNum(load4(&depth[v]) * (load4(&bias[v]) + load4(&out[v])), -1.0, 1.0));
        else
            for (int v = 0; v < N; v += 2)
                store2(&out[v],
                       clampNum(load2(&depth[v]) * (load2(&bias[v]) + load2(&out[v])), -1.0, 1.0));
    }
}

template <int N>
void LFOModuleKernel::renderBlock(MIDIMessageVector& midi, LaneVoiceState& voices, RenderBlock& b) {
    // Any parameter that moves within the block renders it frame by frame.
    if (renderFrameByFrame<N>(midi, voices, b, 0)) return;
    bool recompute = takeTempo(currentTempo(), lastTempo);

    const uint64_t changed = beginBlock<N>(voices, b, 0);
    if (changed != 0) {
        if (changed & bit(P::sync)) {
            clock.setSync(sync);
            recompute = true;
        }
        if (changed & (bit(P::rate) | bit(P::offset))) recompute = true;
        if (changed & bit(P::cycles))
            for (int v = 0; v < N; ++v)
                if (cycles[v] < unlimitedCycles)
                    cycles[v] = std::max(cycles[v] - lastCycleMargin, 0.0);
        if (changed & bit(P::trigger)) {
            clock.setTrigger(trigger);
            restartAll();
        }
    }
    if (recompute) clock.computeIncrements(N, sync, rate, offset, lastTempo, sampleRate);

    std::array<std::array<double, 8>, RenderBlock::maxFrames> outputs;
    if (!enabled) {
        for (int v = 0; v < N; ++v) output[v] = 0.0;
        for (int f = 0; f < b.frames; ++f) outputs[f] = output;
        pushModulationBlock<N>(b, outputs.data());
        return;
    }

    // Only a stretch's first frame carries notes.
    if (b.startsStretch) clock.followNotes<N>(trigger, voices, midi);
    renderVoices<N>(b.frames, outputs.data());
    const auto c = static_cast<std::size_t>(currentVoice);
    for (int f = 0; f < b.frames; ++f) scope.tick(outputs[f][c]);
    output = outputs[b.frames - 1];
    pushModulationBlock<N>(b, outputs.data());
}

template void LFOModuleKernel::renderBlock<1>(MIDIMessageVector&, LaneVoiceState&, RenderBlock&);
template void LFOModuleKernel::renderBlock<2>(MIDIMessageVector&, LaneVoiceState&, RenderBlock&);
template void LFOModuleKernel::renderBlock<4>(MIDIMessageVector&, LaneVoiceState&, RenderBlock&);
template void LFOModuleKernel::renderBlock<8>(MIDIMessageVector&, LaneVoiceState&, RenderBlock&);

std::unique_ptr<ModuleAdapter> makeLFOModuleAdapter() {
    return makeModuleAdapterFor<LFOModuleKernel>();
}

} // namespace vemo
