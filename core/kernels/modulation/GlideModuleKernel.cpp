/*
 * Starts, holds and rests the glide kernel. The constructor binds the parameters and ends in
 * reset, which forgets the last pitch. startNote, run by process on each note-on, picks the
 * per-sample factor that process multiplies glidePitch by until it reaches targetPitch.
 */
#include "core/kernels/modulation/GlideModuleKernel.h"

#include "core/engine/ModuleFactories.h"

namespace vemo {

GlideModuleKernel::GlideModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(GlideModuleParameter::count), false) {
    using P = GlideModuleParameter;
    parameter(P::on).bindBool(enabled);
    parameter(P::mode).bindInt(mode, static_cast<int32_t>(GlideModuleParameterModeItem::count) - 1);
    parameter(P::interval)
        .bindPerVoice(interval, ParameterScalingCurve::cubeRoot, true, 0.0, 5.0, 0.3);
    parameter(P::trigger)
        .bindInt(trigger, static_cast<int32_t>(GlideModuleParameterTriggerItem::count) - 1);
    reset();
}

ModuleKernel::RestRole GlideModuleKernel::restRole() {
    for (int v = 0; v < laneVoices(); ++v)
        if (gliding[static_cast<std::size_t>(v)]) return RestRole::blocks;
    return RestRole::pitch;
}

void GlideModuleKernel::reset() {
    targetPitch.fill(440.0);
    factor.fill(1.0);
    gliding.fill(false);
    glidePitch.fill(0.0);
    lastPitch = noPitch;
}

void GlideModuleKernel::startNote(std::size_t v, double pitch, bool startedFromSilence) {
    // With "Legato" a note that starts while nothing was held does not glide; the first note
    // after reset has nothing to glide from.
    const bool triggered =
        trigger == static_cast<int32_t>(GlideModuleParameterTriggerItem::retrig) ||
        !startedFromSilence;
    // A pitch that is not a positive finite number cannot be reached exponentially.
    const bool reachable = pitch > 0.0 && std::isfinite(pitch);
    targetPitch[v] = pitch;
    if (triggered && lastPitch != noPitch && interval[v] != 0.0 && reachable) {
        const double ratio = mode == static_cast<int32_t>(GlideModuleParameterModeItem::time)
                                 ? pitch / lastPitch
                                 : (pitch >= lastPitch ? 2.0 : 0.5);
        // In time mode, 220 to 440 Hz with interval 0.5 s at 48 kHz gives factor 2^(1/24000),
        // which doubles the pitch in 24000 samples; rate mode moves one octave per interval.
        factor[v] = std::exp(std::log(ratio) / (interval[v] * sampleRate));
        gliding[v] = true;
    } else {
        // Without a glide, the new pitch becomes the glide origin at once, and an unreachable
        // pitch leaves nothing to glide from.
        lastPitch = reachable ? pitch : noPitch;
        factor[v] = 1.0;
        gliding[v] = false;
    }
    // A gliding voice starts from the old pitch; otherwise it sits at its new one.
    glidePitch[v] = lastPitch;
}

std::unique_ptr<ModuleAdapter> makeGlideModuleAdapter() {
    return makeModuleAdapterFor<GlideModuleKernel>();
}

} // namespace vemo
