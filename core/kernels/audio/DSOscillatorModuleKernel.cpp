/*
 * Implements the distortion-synthesis oscillator. Harmonics is mapped to an internal value once
 * per change, and the phase parameter decides free running. Each frame note starts go through
 * OscillatorPhase first, then every voice renders one sample at its own phase and pitch, adds it
 * to both channels and advances its phase. publishMetadata writes the current voice's values into
 * `published` for the editor.
 */
#include "core/kernels/audio/DSOscillatorModuleKernel.h"

#include "core/engine/ModuleFactories.h"
#include "core/engine/ShapingFunctions.h"
#include "core/engine/VemoMath.h"
#include "core/kernels/audio/OscillatorPhase.h"

namespace vemo {

namespace {
using P = DSOscillatorModuleParameter;
// Maps 10^Harmonics − 1, from 0 to 9, onto 0 to 1.
constexpr double oneNinth = 0.1111111111111111;
} // namespace

DSOscillatorModuleKernel::DSOscillatorModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(P::count), false) {
    parameter(P::on).bindBool(enabled);
    parameter(P::phase).bind(phaseParameter, ParameterScalingCurve::linear, true, 0.0, 1.0);
    parameter(P::shape).bindPerVoice(shape, ParameterScalingCurve::linear, true, 0.0, 1.0, 0.5);
    parameter(P::harmonics)
        .bindPerVoice(harmonics, ParameterScalingCurve::linear, true, minHarmonics, 1.0, 0.5);
    parameter(P::level).bindPerVoice(level, ParameterScalingCurve::linear, true, -1.0, 1.0, 0.5);
    reset();
    // Publishing here gives the editor a record before any frame runs.
    publishMetadata();
}

template <int N> void DSOscillatorModuleKernel::updateHarmonics() {
    // Example: Harmonics 0.5 gives (3.162 − 1) / 9, about 0.240; Harmonics 1 gives exactly 1.
    for (int v = 0; v < N; ++v) harmonicsInternal[v] = (exp10(harmonics[v]) - 1.0) * oneNinth;
}

void DSOscillatorModuleKernel::reset() {
    // Phase at its top value of 1 selects free running.
    freeRunning = phaseParameter == 1.0;
    // All eight voices are updated, so a later rise in voice count finds valid values.
    updateHarmonics<8>();
    voicePhase.fill(0.0);
}

void DSOscillatorModuleKernel::publishMetadata() {
    // Masking with 7 keeps the index inside the eight-entry arrays.
    const auto v = static_cast<std::size_t>(currentVoice & 7);
    published.write(
        {freeRunning ? latchedPhase : phaseParameter, shape[v], harmonicsInternal[v], level[v]});
}

const void* DSOscillatorModuleKernel::pullMetadata(uint64_t) {
    pulled = published.read();
    return &pulled;
}

template <int N>
void DSOscillatorModuleKernel::process(MIDIMessageVector&, LaneVoiceState& voices, double) {
    const uint64_t changed = beginProcess<N>(voices);
    if (changed & bit(P::harmonics)) updateHarmonics<N>();
    if (changed & bit(P::phase)) freeRunning = phaseParameter == 1.0;
    if (!enabled) return;

    // Runs before any voice renders, so this frame's samples use the phases it leaves.
    OscillatorPhase::applyNoteStarts(voices, freeRunning, phaseParameter, currentVoice, voicePhase,
                                     latchedPhase);
    for (int v = 0; v < N; ++v) {
        // The shaping function itself guards the pitches where its drive is infinite or
        // undefined (exactly 1 Hz, 0 Hz and below): there the drive's limit, the sign of the sine.
        const double y = finiteOrZero(CDistortionSynthesis(voices.pitch[v], voicePhase[v], shape[v],
                                                           harmonicsInternal[v], level[v]));
        // Each frame the phase moves by pitch / rate cycles: 440 Hz at 48000 Hz is about 0.00917.
        voicePhase[v] = OscillatorPhase::advanced(voicePhase[v], voices.pitch[v] / sampleRate);
        // The oscillator is mono and is added on top of whatever the voice already holds.
        voices.left[v] += y;
        voices.right[v] += y;
    }
}

template void DSOscillatorModuleKernel::process<1>(MIDIMessageVector&, LaneVoiceState&, double);
template void DSOscillatorModuleKernel::process<2>(MIDIMessageVector&, LaneVoiceState&, double);
template void DSOscillatorModuleKernel::process<4>(MIDIMessageVector&, LaneVoiceState&, double);
template void DSOscillatorModuleKernel::process<8>(MIDIMessageVector&, LaneVoiceState&, double);

std::unique_ptr<ModuleAdapter> makeDSOscillatorModuleAdapter() {
    return makeModuleAdapterFor<DSOscillatorModuleKernel>();
}

} // namespace vemo
