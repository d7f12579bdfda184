/*
 * Adds a vector-phaseshaping oscillator to every voice's stereo signal at the voice's pitch. Each
 * voice's phase is bent by a two-segment map and fed to a negated cosine. process reads and
 * advances the shared per-voice phases, and applies note starts through OscillatorPhase. The
 * editor reads Phase, Skew, Formants and Level through a seqlocked record.
 */
#include "core/kernels/audio/VPSOscillatorModuleKernel.h"

#include "core/engine/ModuleFactories.h"
#include "core/engine/VemoMath.h"
#include "core/kernels/audio/OscillatorPhase.h"

#include <cmath>

namespace {

/// The two-segment phase map through (d, v), in cycles.
double shapedPhase(double x, double d, double v) {
    // Maps 0...d onto 0...v and d...1 onto v...1, so x = 1 always lands on 1. For example, x =
    // 0.25, d = 0.5, v = 1 gives 0.5.
    return x < d ? v * x / d : v + (1.0 - v) * (x - d) / (1.0 - d);
}

} // namespace

extern "C" double VectorPhaseshapingSynthesis(double x, double d, double v, double level) {
    // The editor may pass any d; inside the Skew range the map never divides by zero.
    d = vemo::clampNum(d, vemo::VPSOscillatorModuleKernel::minSkew,
                       vemo::VPSOscillatorModuleKernel::maxSkew);
    if (v <= 1.0) return -vemo::cospi(2.0 * shapedPhase(x, d, v)) * level;
    // Above 1, v blends the two neighbouring multiples of 0.5. For example, v = 1.75 gives
    // stretched 2.5, whole 2, fraction 0.5, low 1.5 and high 2, weighted equally. v = 1.5 gives
    // fraction 0 and uses low = 1.5 alone.
    const double stretched = 2.0 * v - 1.0;
    const double whole = std::trunc(stretched);
    const double fraction = stretched - whole;
    const double low = 0.5 + 0.5 * whole;
    const double high = 1.0 + 0.5 * whole;
    return -((1.0 - fraction) * vemo::cospi(2.0 * shapedPhase(x, d, low)) +
             fraction * vemo::cospi(2.0 * shapedPhase(x, d, high))) *
           level;
}

namespace vemo {

namespace {
using P = VPSOscillatorModuleParameter;
}

VPSOscillatorModuleKernel::VPSOscillatorModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(P::count), false) {
    parameter(P::on).bindBool(enabled);
    parameter(P::phase).bind(phaseParameter, ParameterScalingCurve::linear, true, 0.0, 1.0);
    parameter(P::skew).bindPerVoice(skew, ParameterScalingCurve::linear, true, minSkew, maxSkew,
                                    0.5);
    parameter(P::formants)
        .bindPerVoice(formants, ParameterScalingCurve::linear, true, 0.0, 4.0, 0.5);
    parameter(P::level).bindPerVoice(level, ParameterScalingCurve::linear, true, -1.0, 1.0, 0.5);
    reset();
    publishMetadata();
}

void VPSOscillatorModuleKernel::reset() {
    // Only a Phase of exactly 1 free-runs. Any lower value sets the start phase of a note.
    freeRunning = phaseParameter == 1.0;
    voicePhase.fill(0.0);
}

void VPSOscillatorModuleKernel::publishMetadata() {
    // Masking keeps the index inside the eight-entry per-voice arrays.
    const auto v = static_cast<std::size_t>(currentVoice & 7);
    published.write({freeRunning ? latchedPhase : phaseParameter, skew[v], formants[v], level[v]});
}

const void* VPSOscillatorModuleKernel::pullMetadata(uint64_t) {
    pulled = published.read();
    return &pulled;
}

template <int N>
void VPSOscillatorModuleKernel::process(MIDIMessageVector&, LaneVoiceState& voices, double) {
    // freeRunning is recomputed only when the Phase parameter changed in this call.
    if (beginProcess<N>(voices) & bit(P::phase)) freeRunning = phaseParameter == 1.0;
    if (!enabled) return;

    OscillatorPhase::applyNoteStarts(voices, freeRunning, phaseParameter, currentVoice, voicePhase,
                                     latchedPhase);
    for (int v = 0; v < N; ++v) {
        // The sample is taken before the phase advances, so a note's first sample uses its start
        // phase.
        const double y = VectorPhaseshapingSynthesis(voicePhase[v], skew[v], formants[v], level[v]);
        // The increment is pitch in cycles per sample.
        voicePhase[v] = OscillatorPhase::advanced(voicePhase[v], voices.pitch[v] / sampleRate);
        voices.left[v] += y;
        voices.right[v] += y;
    }
}

template void VPSOscillatorModuleKernel::process<1>(MIDIMessageVector&, LaneVoiceState&, double);
template void VPSOscillatorModuleKernel::process<2>(MIDIMessageVector&, LaneVoiceState&, double);
template void VPSOscillatorModuleKernel::process<4>(MIDIMessageVector&, LaneVoiceState&, double);
template void VPSOscillatorModuleKernel::process<8>(MIDIMessageVector&, LaneVoiceState&, double);

std::unique_ptr<ModuleAdapter> makeVPSOscillatorModuleAdapter() {
    return makeModuleAdapterFor<VPSOscillatorModuleKernel>();
}

} // namespace vemo
