/*
 * Runs the Random module. A ModulatorClock per voice advances a phase, and whenever the phase
 * shifted by Phase wraps, draw produces a new value that is then held. The held value is offset by
 * bias, scaled by depth, clamped to -1...1 and smoothed by a one-pole filter. process takes tempo
 * and parameter changes first, then lets notes restart voices, then computes and advances each
 * voice. The current voice's output is ticked into the scope feed, which pullMetadata drains one
 * value at a time.
 */
#include "core/kernels/modulation/RandomModuleKernel.h"

#include "core/engine/ModuleFactories.h"
#include "core/engine/VemoMath.h"
#include "core/kernels/modulation/ModulatorClock.h"

#include <algorithm>
#include <cmath>

namespace vemo {

namespace {

using P = RandomModuleParameter;

/// 1 + 1e-12 (bits 3FF0000000001198): keeps the tilted denominators away from 0 at the ends of
/// the range.
constexpr double oneAndABit = 1.000000000001;
/// Random II skew, indexed by whether the uniform draw is positive: the denominator becomes
/// 1 + tilt * (2|u| - 1).
constexpr double skew[2] = {-2.0, 2.0};

} // namespace

RandomModuleKernel::RandomModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(P::count), true) {
    seedRandomState(random);
    parameter(P::on).bindBool(enabled);
    parameter(P::mode).bindInt(mode, chance);
    parameter(P::sync).bindInt(sync, 11);
    parameter(P::rate).bindPerVoice(rate, ParameterScalingCurve::logarithmic, true, minRate,
                                    maxRate, 1.0);
    parameter(P::offset).bindPerVoice(offset, ParameterScalingCurve::logarithmic, true, 0.5, 2.0,
                                      1.0);
    parameter(P::tilt).bindPerVoice(tilt, ParameterScalingCurve::linear, true, -1.0, 1.0, 0.0);
    parameter(P::smooth).bind(smooth, ParameterScalingCurve::cubeRoot, true, 0.0, 1.0);
    parameter(P::phase).bindPerVoice(phaseShift, ParameterScalingCurve::linear, true, 0.0, 1.0,
                                     0.0);
    parameter(P::depth).bindPerVoice(depth, ParameterScalingCurve::linear, true, 0.0, 1.0, 0.5);
    parameter(P::bias).bindPerVoice(bias, ParameterScalingCurve::linear, true, -1.0, 1.0, 0.0);
    parameter(P::cycles).bindPerVoice(cycles, ParameterScalingCurve::cubeRoot, true, 0.0,
                                      unlimitedCycles, unlimitedCycles);
    parameter(P::trigger).bindInt(trigger, 2);
    reset();
}

// In Random I, u is uniform in -1...1, and (u + t)/(t u + 1) keeps ±1 at ±1 while pulling values
// toward the sign of t; for example, t 0.5 and u 0 give 0.5. In Chance, with r uniform in 0...1,
// tilt 0.5 gives +1 with probability 0.75.
double RandomModuleKernel::draw(double t) {
    const double r = nextUniform(random);
    switch (mode) {
    case chance:
        return r < 0.5 * t + 0.5 ? 1.0 : -1.0;
    // The denominator uses 2|u|, so the result is odd in u. For example, t 0.5 gives ±1 for u = ±1
    // and ±0.75 for u = ±0.5.
    case randomII: {
        const double u = 2.0 * r - 1.0;
        return (u + t * u) / (t * (u * skew[u > 0.0] - 1.0) + oneAndABit);
    }
    default: {
        const double u = 2.0 * r - 1.0;
        return (u + t) / (t * u + oneAndABit);
    }
    }
}

void RandomModuleKernel::computeSmoothing() {
    smoothing = smooth > 0.0 ? std::exp(-1.0 / (smooth * smoothingRate)) : 0.0;
    smoothingComplement = 1.0 - smoothing;
}

void RandomModuleKernel::restartAll() {
    // With a note-following trigger the clock waits (count beyond any limit) for the first note.
    const bool running = trigger == static_cast<int32_t>(ModulatorTriggerMode::free);
    clock.setAll(0.0, running ? 0.0 : unlimitedCycles);
}

// All eight increments are computed because N is not known here. Held values are drawn only for
// the lane's voices, with voiceCount clamped to 1...8.
void RandomModuleKernel::reset() {
    clock.computeIncrements(8, sync, rate, offset, lastTempo, sampleRate);
    restartAll();
    const int lane = static_cast<int>(std::clamp<int64_t>(voiceCount, 1, 8));
    for (int v = 0; v < lane; ++v) heldValue[v] = draw(tilt[v]);
    smoothingRate = sampleRate;
    computeSmoothing();
    smoothed.fill(0.0);
    clock.forgetNotes();
    // The scope interval is sampleRate / 80; for example, 600 samples at 48000 Hz.
    scope.reset(sampleRate / ModulatorScopeFeed::rate);
}

const void* RandomModuleKernel::pullMetadata(uint64_t) {
    return scope.pull();
}

template <int N>
void RandomModuleKernel::process(MIDIMessageVector& midi, LaneVoiceState& voices, double) {
    // The tempo is taken before parameter changes, so a tempo change and a Rate change in the same
    // sample lead to a single recompute.
    bool recompute = takeTempo(currentTempo(), lastTempo);

    const uint64_t changed = beginProcess<N>(voices);
    if (changed != 0) {
        if (changed & bit(P::sync)) clock.setSync(sync);
        if (changed & (bit(P::sync) | bit(P::rate) | bit(P::offset))) recompute = true;
        if (changed & bit(P::smooth)) computeSmoothing();
        // A new trigger mode clears the note tracker and restarts every voice. Free then runs at
        // once, while Retrig and Legato wait for a note.
        if (changed & bit(P::trigger)) {
            clock.setTrigger(trigger);
            restartAll();
        }
    }
    if (recompute) clock.computeIncrements(N, sync, rate, offset, lastTempo, sampleRate);

    if (!enabled) {
        finishModulation<N>();
        return;
    }

    clock.followNotes<N>(trigger, voices, midi);

    for (int v = 0; v < N; ++v) {
        const double increment = clock.increment[v];
        // This test matches the one inside the clock's advance loop, so the draw and the phase
        // step agree on whether a voice still runs.
        const bool running =
            cycles[v] == unlimitedCycles || clock.cycleCount[v] + increment < cycles[v];
        // Cycles start where the shifted phase wraps, so Phase delays the draw.
        if (running && wrapPhase(clock.phase[v] + phaseShift[v]) < increment)
            heldValue[v] = draw(tilt[v]);
        // Bias is added before depth scales the value. For example, depth 0.5, bias 0.2 and a held
        // value of 1 give 0.6.
        const double x = clampNum(depth[v] * (bias[v] + heldValue[v]), -1.0, 1.0);
        smoothed[v] = smoothingComplement * x + smoothing * smoothed[v];
        output[v] = smoothed[v];
        // Advancing after the draw test means a voice just restarted to phase 0 draws on this
        // sample when its shift is 0 and its increment is above 0.
        clock.advance(v, running);
    }

    // Only the current voice reaches the oscilloscope.
    scope.tick(output[currentVoice]);
    finishModulation<N>();
}

template void RandomModuleKernel::process<1>(MIDIMessageVector&, LaneVoiceState&, double);
template void RandomModuleKernel::process<2>(MIDIMessageVector&, LaneVoiceState&, double);
template void RandomModuleKernel::process<4>(MIDIMessageVector&, LaneVoiceState&, double);
template void RandomModuleKernel::process<8>(MIDIMessageVector&, LaneVoiceState&, double);

std::unique_ptr<ModuleAdapter> makeRandomModuleAdapter() {
    return makeModuleAdapterFor<RandomModuleKernel>();
}

} // namespace vemo
