/*
 * Follows voice 0's level one sample per call. process takes the louder absolute channel and
 * squares it in RMS mode. It then moves a one-pole envelope towards that value with the attack
 * coefficient when rising. When falling, it uses the release coefficient, but only after the hold
 * count has run out. Coefficients and hold length are recomputed only when their parameters
 * change; reset recomputes all of them and clears the envelope. The output, square-rooted in RMS
 * mode, also feeds the scope that pullMetadata drains.
 */
#include "core/kernels/modulation/EnvelopeFollowerModuleKernel.h"

#include "core/engine/ModuleFactories.h"
#include "core/engine/VemoMath.h"

#include <algorithm>
#include <cmath>

namespace vemo {

namespace {

using P = EnvelopeFollowerModuleParameter;

/// Far above any level the envelope can reach (it stops at 1): an infinite input counts as this,
/// so the follower still jumps to full level without a non-finite value entering its state.
constexpr double largestInput = 1e12;

} // namespace

EnvelopeFollowerModuleKernel::EnvelopeFollowerModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(P::count), true) {
    parameter(P::on).bindBool(enabled);
    parameter(P::mode).bindInt(mode, rms);
    parameter(P::attack).bind(attack, ParameterScalingCurve::cubeRoot, true, minAttack, 0.25);
    parameter(P::hold).bind(hold, ParameterScalingCurve::cubeRoot, true, 0.0, 0.5);
    parameter(P::release).bind(release, ParameterScalingCurve::cubeRoot, true, minRelease, 2.5);
    reset();
}

void EnvelopeFollowerModuleKernel::computeAttack() {
    // Per-sample pole: an attack of 0.0002 s at 48000 Hz spans 9.6 samples, giving exp(-1/9.6) ≈
    // 0.901.
    attackCoefficient = std::exp(-1.0 / (attack * sampleRate));
}

void EnvelopeFollowerModuleKernel::computeHold() {
    // Truncated to whole samples: 0.5 s at 48000 Hz holds for 24000 samples.
    holdLength = static_cast<int32_t>(sampleRate * hold);
}

void EnvelopeFollowerModuleKernel::computeRelease() {
    releaseCoefficient = std::exp(-1.0 / (release * sampleRate));
}

void EnvelopeFollowerModuleKernel::reset() {
    computeAttack();
    computeHold();
    computeRelease();
    envelope = 0.0;
    scope.reset(std::floor(sampleRate / ModulatorScopeFeed::rate));
}

const void* EnvelopeFollowerModuleKernel::pullMetadata(uint64_t) {
    return scope.pull();
}

template <int N>
void EnvelopeFollowerModuleKernel::process(MIDIMessageVector&, LaneVoiceState& voices, double) {
    const uint64_t changed = beginProcess<N>(voices);
    if (changed & bit(P::attack)) computeAttack();
    if (changed & bit(P::hold)) computeHold();
    if (changed & bit(P::release)) computeRelease();

    if (!enabled) {
        finishModulation<N>();
        return;
    }

    // Voice 0 only: the follower lives on one-voice lanes; other voices' outputs stay 0.
    double x = maxNum(std::fabs(voices.left[0]), std::fabs(voices.right[0]));
    if (mode == rms) x *= x;
    x = clampNum(x, 0.0, largestInput); // NaN counts as silence

    // envelope + (x - envelope)(1 - coefficient) written as x + d·coefficient. A rise reloads the
    // hold, and a fall first counts the hold down to 0 before releasing.
    const double d = envelope - x;
    if (d <= 0.0) {
        holdCounter = holdLength;
        // Capped at 1, so in RMS mode the square root also stays at or below 1.
        envelope = std::min(x + d * attackCoefficient, 1.0);
    } else if (holdCounter == 0) {
        envelope = std::min(x + d * releaseCoefficient, 1.0);
    } else {
        --holdCounter;
    }
    output[0] = mode == rms ? std::sqrt(envelope) : envelope;

    scope.tick(output[0]);
    finishModulation<N>();
}

// One instantiation per lane width, matching the extern declarations in the header.
template void EnvelopeFollowerModuleKernel::process<1>(MIDIMessageVector&, LaneVoiceState&, double);
template void EnvelopeFollowerModuleKernel::process<2>(MIDIMessageVector&, LaneVoiceState&, double);
template void EnvelopeFollowerModuleKernel::process<4>(MIDIMessageVector&, LaneVoiceState&, double);
template void EnvelopeFollowerModuleKernel::process<8>(MIDIMessageVector&, LaneVoiceState&, double);

std::unique_ptr<ModuleAdapter> makeEnvelopeFollowerModuleAdapter() {
    return makeModuleAdapterFor<EnvelopeFollowerModuleKernel>();
}

} // namespace vemo
