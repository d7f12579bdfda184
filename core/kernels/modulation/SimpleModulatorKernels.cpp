/*
 * Implements the five small modulators. Each constructor binds its parameters to the kernel's
 * fields. Each process call starts with beginProcess, which updates those fields and reports the
 * parameters that changed, writes output only while On is set, and ends with finishModulation.
 * Only Macro Button keeps state: a one-pole filter whose coefficient is recomputed on reset and
 * when Smooth changes. The process variants for 1, 2, 4 and 8 voices are instantiated here, and
 * each kernel gets a factory that returns its adapter.
 */
#include "core/kernels/modulation/SimpleModulatorKernels.h"

#include "core/engine/ModuleFactories.h"
#include "core/engine/VemoMath.h"

#include <cmath>

namespace vemo {

namespace {
// The number of parameters in a parameter enum, read from its trailing count item.
template <class E> constexpr std::size_t countOf() {
    return static_cast<std::size_t>(E::count);
}
} // namespace

// Macro

MacroModuleKernel::MacroModuleKernel()
    : ModuleKernelPolymorphic(countOf<MacroModuleParameter>(), true) {
    parameter(MacroModuleParameter::on).bindBool(enabled);
    parameter(MacroModuleParameter::macro)
        .bindPerVoice(macro, ParameterScalingCurve::linear, true, 0.0, 1.0, 0.0);
}

template <int N>
void MacroModuleKernel::process(MIDIMessageVector&, LaneVoiceState& voices, double) {
    beginProcess<N>(voices);
    if (enabled)
        for (int v = 0; v < N; ++v) output[v] = macro[v];
    finishModulation<N>();
}

// Macro Button

MacroButtonModuleKernel::MacroButtonModuleKernel()
    : ModuleKernelPolymorphic(countOf<MacroButtonModuleParameter>(), true) {
    parameter(MacroButtonModuleParameter::on).bindBool(enabled);
    parameter(MacroButtonModuleParameter::macro).bindBool(macro);
    parameter(MacroButtonModuleParameter::smooth)
        .bind(smooth, ParameterScalingCurve::cubeRoot, true, 0.0, 1.0);
    reset();
}

void MacroButtonModuleKernel::computeSmoothing() {
    // The coefficient is a = exp(-1 / (Smooth seconds * sample rate)): Smooth 0.01 s at 44100 Hz
    // gives exp(-1/441), about 0.9977, so a step is about 63% covered after 441 calls. Smooth 0
    // gives a = 0, and the output jumps.
    smoothing = smooth > 0.0 ? std::exp(-1.0 / (smooth * smoothingRate)) : 0.0;
    smoothingComplement = 1.0 - smoothing;
}

void MacroButtonModuleKernel::reset() {
    // The coefficient is recomputed for the current sample rate.
    smoothingRate = sampleRate;
    computeSmoothing();
    // The smoothed output starts again from 0.
    state = 0.0;
}

template <int N>
void MacroButtonModuleKernel::process(MIDIMessageVector&, LaneVoiceState& voices, double) {
    // Only a Smooth change needs a new coefficient.
    if (beginProcess<N>(voices) & bit(MacroButtonModuleParameter::smooth)) computeSmoothing();
    if (enabled) {
        // One filter step per call: state moves a fraction 1 - a of the way toward 1 or 0.
        state = smoothingComplement * (macro ? 1.0 : 0.0) + smoothing * state;
        output[0] = state;
    }
    finishModulation<N>();
}

// Multiply-Add

MultiplyAddModuleKernel::MultiplyAddModuleKernel()
    : ModuleKernelPolymorphic(countOf<MultiplyAddModuleParameter>(), true) {
    using P = MultiplyAddModuleParameter;
    parameter(P::on).bindBool(enabled);
    parameter(P::a).bindPerVoice(a, ParameterScalingCurve::linear, true, -1.0, 1.0, 0.0);
    parameter(P::b).bindPerVoice(b, ParameterScalingCurve::linear, true, -1.0, 1.0, 0.0);
    parameter(P::c).bindPerVoice(c, ParameterScalingCurve::linear, true, -1.0, 1.0, 0.0);
}

template <int N>
void MultiplyAddModuleKernel::process(MIDIMessageVector&, LaneVoiceState& voices, double) {
    beginProcess<N>(voices);
    if (enabled)
        for (int v = 0; v < N; ++v) output[v] = c[v] + a[v] * b[v];
    finishModulation<N>();
}

// Audio-to-Mod

AudioToModModuleKernel::AudioToModModuleKernel()
    : ModuleKernelPolymorphic(countOf<AudioToModModuleParameter>(), true) {
    parameter(AudioToModModuleParameter::on).bindBool(enabled);
    parameter(AudioToModModuleParameter::depth)
        .bindPerVoice(depth, ParameterScalingCurve::linear, true, 0.0, 1.0, 0.5);
}

template <int N>
void AudioToModModuleKernel::process(MIDIMessageVector&, LaneVoiceState& voices, double) {
    beginProcess<N>(voices);
    // With left 0.6, right 0.2 and Depth 0.5 the output is 0.8 * 0.5 * 0.5 = 0.2.
    if (enabled)
        for (int v = 0; v < N; ++v)
            // Audio that went non-finite earlier in the lane sends no modulation.
            output[v] = finiteOrZero((voices.left[v] + voices.right[v]) * depth[v] * 0.5);
    finishModulation<N>();
}

// Pitch Follower

PitchFollowerModuleKernel::PitchFollowerModuleKernel()
    : ModuleKernelPolymorphic(countOf<PitchFollowerModuleParameter>(), true) {
    parameter(PitchFollowerModuleParameter::on).bindBool(enabled);
    // Ten octaves with the default half-way (19.5 Hz * 32).
    parameter(PitchFollowerModuleParameter::center)
        .bindPerVoice(center, ParameterScalingCurve::logarithmic, true, 19.5, 19968.0, 624.0);
}

template <int N>
void PitchFollowerModuleKernel::process(MIDIMessageVector&, LaneVoiceState& voices, double) {
    beginProcess<N>(voices);
    if (enabled)
        for (int v = 0; v < N; ++v) {
            // log2 of 0 Hz is -infinity and of a negative pitch NaN: both clamp to the lowest.
            const double octaves = std::log2(voices.pitch[v] / center[v]);
            // 0.1 per octave, clamped to 20 octaves each way (so to ±2): 1248 Hz against the
            // default Center of 624 Hz is one octave up and gives 0.1.
            output[v] = 0.1 * clampNum(octaves, lowestOctaves, highestOctaves);
        }
    finishModulation<N>();
}

// Explicit instantiations for 1, 2, 4 and 8 voices, matching the extern declarations in the
// header.
#define VEMO_INSTANTIATE_PROCESS_VARIANTS(Kernel)                                                  \
    template void Kernel::process<1>(MIDIMessageVector&, LaneVoiceState&, double);                 \
    template void Kernel::process<2>(MIDIMessageVector&, LaneVoiceState&, double);                 \
    template void Kernel::process<4>(MIDIMessageVector&, LaneVoiceState&, double);                 \
    template void Kernel::process<8>(MIDIMessageVector&, LaneVoiceState&, double);

VEMO_INSTANTIATE_PROCESS_VARIANTS(MacroModuleKernel)
VEMO_INSTANTIATE_PROCESS_VARIANTS(MacroButtonModuleKernel)
VEMO_INSTANTIATE_PROCESS_VARIANTS(MultiplyAddModuleKernel)
VEMO_INSTANTIATE_PROCESS_VARIANTS(AudioToModModuleKernel)
VEMO_INSTANTIATE_PROCESS_VARIANTS(PitchFollowerModuleKernel)

#undef VEMO_INSTANTIATE_PROCESS_VARIANTS

std::unique_ptr<ModuleAdapter> makeMacroModuleAdapter() {
    // Each factory wraps one kernel type in its module adapter.
    return makeModuleAdapterFor<MacroModuleKernel>();
}
std::unique_ptr<ModuleAdapter> makeMacroButtonModuleAdapter() {
    return makeModuleAdapterFor<MacroButtonModuleKernel>();
}
std::unique_ptr<ModuleAdapter> makeMultiplyAddModuleAdapter() {
    return makeModuleAdapterFor<MultiplyAddModuleKernel>();
}
std::unique_ptr<ModuleAdapter> makeAudioToModModuleAdapter() {
    return makeModuleAdapterFor<AudioToModModuleKernel>();
}
std::unique_ptr<ModuleAdapter> makePitchFollowerModuleAdapter() {
    return makeModuleAdapterFor<PitchFollowerModuleKernel>();
}

} // namespace vemo
