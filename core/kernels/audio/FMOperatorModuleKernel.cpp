/*
 * Phase-modulates one sine carrier per voice with the lane's own audio. The constructor binds the
 * on switch and four per-voice parameters, and reset zeroes the carrier phases and the feedback
 * memory. process, built for 1, 2, 4 or 8 voices, shifts each channel's phase by its input and its
 * last output, then crossfades the input toward the scaled sine.
 */
#include "core/kernels/audio/FMOperatorModuleKernel.h"

#include "core/engine/ModuleFactories.h"
#include "core/engine/VemoMath.h"
#include "core/kernels/audio/OscillatorPhase.h"

namespace vemo {

namespace {
using P = FMOperatorModuleParameter;
}

FMOperatorModuleKernel::FMOperatorModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(P::count), false) {
    parameter(P::on).bindBool(enabled);
    parameter(P::mix).bindPerVoice(mix, ParameterScalingCurve::linear, true, 0.0, 1.0, 1.0);
    parameter(P::intensity)
        .bindPerVoice(intensity, ParameterScalingCurve::linear, true, 0.0, 4.0, 1.0);
    parameter(P::feedback)
        .bindPerVoice(feedback, ParameterScalingCurve::linear, true, 0.0, 0.5, 0.0);
    parameter(P::level).bindPerVoice(level, ParameterScalingCurve::linear, true, 0.0, 1.0, 0.5);
}

void FMOperatorModuleKernel::reset() {
    voicePhase.fill(0.0);
    previousLeft.fill(0.0);
    previousRight.fill(0.0);
}

template <int N>
void FMOperatorModuleKernel::process(MIDIMessageVector&, LaneVoiceState& voices, double) {
    // When off, process returns here and the voices pass through unchanged.
    beginProcess<N>(voices);
    if (!enabled) return;

    for (int v = 0; v < N; ++v) {
        const double left = voices.left[v];
        const double right = voices.right[v];
        // sinpi(2x) is sin(2πx), so the shifts are in cycles: with intensity 1, an input of 0.25
        // moves the phase a quarter cycle.
        const double yLeft =
            sinpi(2.0 * (voicePhase[v] + left * intensity[v] + previousLeft[v] * feedback[v]));
        const double yRight =
            sinpi(2.0 * (voicePhase[v] + right * intensity[v] + previousRight[v] * feedback[v]));
        // The phase moves only after both outputs are taken; at 440 Hz and 44100 Hz it advances
        // about 0.00998 cycle a frame.
        voicePhase[v] = OscillatorPhase::advanced(voicePhase[v], voices.pitch[v] / sampleRate);
        // A non-finite input sample must not stay in the feedback path for good.
        previousLeft[v] = finiteOrZero(yLeft);
        previousRight[v] = finiteOrZero(yRight);
        // Crossfade by mix: left 0.2, level 0.5, sine 1 and mix 0.5 give 0.2 + 0.5 × (0.5 − 0.2) =
        // 0.35.
        voices.left[v] = left + mix[v] * (level[v] * yLeft - left);
        voices.right[v] = right + mix[v] * (level[v] * yRight - right);
    }
}

template void FMOperatorModuleKernel::process<1>(MIDIMessageVector&, LaneVoiceState&, double);
template void FMOperatorModuleKernel::process<2>(MIDIMessageVector&, LaneVoiceState&, double);
template void FMOperatorModuleKernel::process<4>(MIDIMessageVector&, LaneVoiceState&, double);
template void FMOperatorModuleKernel::process<8>(MIDIMessageVector&, LaneVoiceState&, double);

std::unique_ptr<ModuleAdapter> makeFMOperatorModuleAdapter() {
    return makeModuleAdapterFor<FMOperatorModuleKernel>();
}

} // namespace vemo
