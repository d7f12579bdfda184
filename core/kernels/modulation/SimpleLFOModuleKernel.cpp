/*
 * Runs the LFO's per-block work. The constructor binds the five parameters to the kernel's fields
 * and seeds its random generator. Each process call turns tempo or Sync, Rate and Offset changes
 * into new clock increments, restarts voices on note-ons, computes one output per voice from the
 * clock's phase, then advances every voice's clock. The two random waveforms share one generator
 * and draw in voice order. publishMetadata stores the current voice's output plus displayOffset in
 * an atomic, which pullMetadata copies out.
 */
#include "core/kernels/modulation/SimpleLFOModuleKernel.h"

#include "core/engine/ModuleFactories.h"
#include "core/engine/VemoMath.h"
#include "core/kernels/modulation/ModulatorClock.h"

#include <cmath>

namespace vemo {

namespace {
using P = SimpleLFOModuleParameter;
}

SimpleLFOModuleKernel::SimpleLFOModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(P::count), true) {
    seedRandomState(random);
    parameter(P::on).bindBool(enabled);
    parameter(P::waveform).bindInt(waveform, randomHold);
    parameter(P::sync).bindInt(sync, 11);
    parameter(P::rate).bindPerVoice(rate, ParameterScalingCurve::logarithmic, true, minRate,
                                    maxRate, 1.0);
    parameter(P::offset).bindPerVoice(offset, ParameterScalingCurve::logarithmic, true, 0.5, 2.0,
                                      1.0);
    // Increments are computed for all eight voice slots, so every slot has one before the first
    // process call, which then recomputes only the N voices in use.
    clock.computeIncrements(8, sync, rate, offset, lastTempo, sampleRate);
}

// Phases and random values run on through a reset: only notes restart a cycle.
void SimpleLFOModuleKernel::reset() {
    // Recomputes all eight increments from the current sample rate and last tempo; phases are left
    // where they are.
    clock.computeIncrements(8, sync, rate, offset, lastTempo, sampleRate);
}

void SimpleLFOModuleKernel::publishMetadata() {
    // The offset moves bipolar waveforms into 0...1: a sine output of -0.5 shows as 0.
    displayValue.store(output[currentVoice] + displayOffset, std::memory_order_relaxed);
}

const void* SimpleLFOModuleKernel::pullMetadata(uint64_t) {
    // Copied into a member so the returned pointer stays valid after the call; the id is ignored.
    displayHolder = displayValue.load(std::memory_order_relaxed);
    return &displayHolder;
}

template <int N> void SimpleLFOModuleKernel::randomWaveform(bool glide) {
    // One shared generator: the voices draw in voice order.
    for (int v = 0; v < N; ++v) {
        const double increment = clock.increment[v];
        // A voice starts a cycle when its phase is below one increment, that is, it wrapped or
        // restarted in the last advance: with increment 0.01, phase 0.004 starts one and phase
        // 0.02 does not.
        const bool cycleStart = clock.phase[v] < increment;
        if (glide) {
            // Glides in a straight line to a new target in [-0.5, 0.5) over one cycle; the
            // output runs one step ahead of the value.
            // A rate that drops mid-cycle lengthens the glide past its target; the value stays
            // within the waveform's range all the same.
            if (cycleStart)
                randomStep[v] = increment * ((nextUniform(random) - 0.5) - randomValue[v]);
            // The step is the increment times the distance to the target, so the target is reached
            // after 1/increment samples: from 0.1 toward 0.3 at increment 0.01 each step is 0.002.
            randomValue[v] = clampNum(randomValue[v] + randomStep[v], -0.5, 0.5);
            output[v] = clampNum(randomValue[v] + randomStep[v], -0.5, 0.5);
        } else {
            // Hold draws a value in [-0.5, 0.5) once per cycle and keeps it until the next cycle
            // starts.
            if (cycleStart) randomValue[v] = nextUniform(random) - 0.5;
            output[v] = randomValue[v];
        }
    }
}

template <int N>
void SimpleLFOModuleKernel::process(MIDIMessageVector&, LaneVoiceState& voices, double) {
    // A tempo change calls for new increments just as a parameter change does.
    bool recompute = takeTempo(currentTempo(), lastTempo);

    const uint64_t changed = beginProcess<N>(voices);
    // The clock gets the new Sync item itself, as well as new increments.
    if (changed & bit(P::sync)) clock.setSync(sync);
    if (changed & (bit(P::sync) | bit(P::rate) | bit(P::offset))) recompute = true;
    if (recompute) clock.computeIncrements(N, sync, rate, offset, lastTempo, sampleRate);

    // While off, no output is written and the clocks do not advance, so the phases stand still.
    if (!enabled) {
        finishModulation<N>();
        return;
    }

    // Only instrument lanes restart cycles; events for voices at or above N are ignored.
    if (voices.laneType == ModuleLaneType::instrument)
        for (const VoiceEvent& event : voices.voiceEvents)
            if (event.on && event.voice < static_cast<uint64_t>(N))
                clock.restart(static_cast<int>(event.voice));

    // Bipolar by default; the unipolar waveforms below set it back to 0.
    displayOffset = 0.5;
    switch (waveform) {
    case randomGlide:
        randomWaveform<N>(true);
        break;
    case randomHold:
        randomWaveform<N>(false);
        break;
    default:
        for (int v = 0; v < N; ++v) {
            const double phi = clock.phase[v];
            double y;
            switch (waveform) {
            case triangle:
                // Starts at 0 and rises like the sine: phase 0 gives 0, 0.25 gives 0.5, 0.75 gives
                // -0.5.
                y = 0.5 - std::fabs(1.0 - std::fabs(2.0 * phi - 1.5));
                break;
            case square:
                y = phi < 0.5 ? 0.5 : -0.5;
                break;
            case saw:
                // Rises from 0 at phase 0 to just under 0.5, drops to -0.5 at phase 0.5, then
                // rises back to 0.
                y = wrapPhase(phi + 0.5) - 0.5;
                break;
            case cosine:
                // Unipolar: 0 at phase 0 and 1 at phase 0.5.
                y = 0.5 - 0.5 * cospi(2.0 * phi);
                break;
            case peak:
                y = 1.0 - std::fabs(2.0 * phi - 1.0);
                break;
            case step:
                y = phi < 0.5 ? 0.0 : 1.0;
                break;
            case rampUp:
                y = phi;
                break;
            case rampDown:
                y = 1.0 - phi;
                break;
            default:
                y = 0.5 * sinpi(2.0 * phi);
                break;
            }
            output[v] = y;
        }
        // Cosine, peak, step, rampUp and rampDown run in 0...1 and need no display offset.
        if (waveform >= cosine) displayOffset = 0.0;
        break;
    }

    // The output above used each phase from before this advance.
    for (int v = 0; v < N; ++v) clock.advance(v, true);
    finishModulation<N>();
}

template void SimpleLFOModuleKernel::process<1>(MIDIMessageVector&, LaneVoiceState&, double);
template void SimpleLFOModuleKernel::process<2>(MIDIMessageVector&, LaneVoiceState&, double);
template void SimpleLFOModuleKernel::process<4>(MIDIMessageVector&, LaneVoiceState&, double);
template void SimpleLFOModuleKernel::process<8>(MIDIMessageVector&, LaneVoiceState&, double);

std::unique_ptr<ModuleAdapter> makeSimpleLFOModuleAdapter() {
    return makeModuleAdapterFor<SimpleLFOModuleKernel>();
}

} // namespace vemo
