/*
 * Implements the reverb kernel's setup and per-frame processing. The constructor binds each
 * parameter to a member, allocateResources sizes the predelay ring and the engine's stages for a
 * sample rate, and reset rebuilds every derived delay, gain and coefficient from the current
 * parameters. Each frame, step applies whichever parameter changes its bit mask reports, writes
 * the dry pair into the predelay ring, reads it back delayed, runs it through the engine and
 * blends the averaged wet output with the dry input by Mix. holdsSignal records whether the rings
 * were written, so reset clears them only then.
 */
#include "core/kernels/audio/ReverbModuleKernel.h"

#include "core/engine/ModuleFactories.h"
#include "core/engine/TargetClones.h"

#include <cmath>

namespace vemo {

ReverbModuleKernel::ReverbModuleKernel() : ModuleKernelPolymorphic(std::size_t(P::count), false) {
    parameter(P::on).bindBool(enabled);
    parameter(P::roomSize)
        .bind(roomSize, ParameterScalingCurve::cubeRoot, true, 0.009999999776482582, 0.5);
    parameter(P::decay).bind(decay, ParameterScalingCurve::cubeRoot, true, 0.10000000149011612,
                             10.0);
    parameter(P::reflect).bind(engine.reflectGain, ParameterScalingCurve::linear, true, 0.0, 1.0);
    parameter(P::diffuse).bind(engine.diffuseGain, ParameterScalingCurve::linear, true, 0.0, 1.0);
    parameter(P::predelay).bind(predelay, ParameterScalingCurve::linear, true, 0.0, 1.0);
    parameter(P::hsfFrequency)
        .bind(hsfFrequency, ParameterScalingCurve::logarithmic, true, 19.5, 19968.0);
    parameter(P::hsfDecay)
        .bind(hsfDecay, ParameterScalingCurve::linear, true, 0.10000000149011612, 1.0);
    parameter(P::mix).bind(mix, ParameterScalingCurve::linear, true, 0.0, 1.0);
    reset();
}

void ReverbModuleKernel::allocateResources(double rate) {
    // A non-positive, NaN or infinite rate leaves the existing buffers as they are.
    if (!(rate > 0.0) || !std::isfinite(rate)) return;
    // One second of predelay per channel, with room to spare.
    const int32_t frames = static_cast<int32_t>(rate + 1.0) + 1;
    // An unchanged frame count keeps the ring and the engine's buffers as they stand.
    if (frames == predelayFrames) return;
    int32_t capacity = 1;
    while (capacity < 2 * frames) capacity <<= 1;
    predelayRing.assign(std::size_t(capacity), 0.0);
    predelayFrames = frames;
    predelayMask = capacity - 1;
    predelayWriteIndex = 0;
    for (int k = 0; k < ReverbEngine::stages; ++k)
        engine.diffusers[std::size_t(k)].allocate(rate, ReverbEngine::maxStageTime(k));
    engine.network.allocate(rate);
    // The ring was just zeroed by assign, so the next reset can skip its fill.
    holdsSignal = false;
}

/// Cloned for AVX, where the four stages' delay draws take one vector register each (a
/// modulated Room Size sets it every sample).
VEMO_AVX_CLONES void ReverbModuleKernel::setRoomSize() {
    // Each stage's time is its fixed share of Room Size; the network's room size is set before it
    // recomputes its gain and delays.
    for (int k = 0; k < ReverbEngine::stages; ++k)
        engine.diffusers[std::size_t(k)].time = roomSize * ReverbEngine::stageShare[std::size_t(k)];
    engine.computeStageDelays();
    engine.network.roomSize = roomSize;
    engine.network.computeGain();
    engine.network.computeDelays();
}

void ReverbModuleKernel::reset() {
    // Fresh rings are silent already: a module joining the graph fills nothing under the lock.
    if (holdsSignal) {
        std::fill(predelayRing.begin(), predelayRing.end(), 0.0);
        engine.clear();
    }
    holdsSignal = false;
    // Seconds to samples: 0.01 s at 48000 Hz is 480 samples.
    predelaySamples = predelay * sampleRate;
    predelayWriteIndex = 0;
    // Stages take the sample rate before setRoomSize sets their times and computes their delays.
    for (ReverbDiffuser& stage : engine.diffusers) stage.configure(sampleRate);
    engine.network.sampleRate = sampleRate;
    engine.network.computeDelays();
    engine.network.shelf.sampleRate = sampleRate;
    engine.network.shelf.x1.fill(0.0);
    engine.network.shelf.y1.fill(0.0);
    // The shelf's rate and state are set first, because its coefficients depend on the rate.
    setShelf();
    setRoomSize();
    engine.network.decay = decay;
    engine.network.computeGain();
}

void ReverbModuleKernel::setShelf() {
    ReverbHighShelf& shelf = engine.network.shelf;
    shelf.setFrequency(hsfFrequency);
    shelf.decayFactor = hsfDecay;
    shelf.computeCoefficients();
}

/// Cloned for AVX, whose three-operand forms shorten the eight-channel code; without fused
/// multiply-add every clone rounds alike.
VEMO_AVX_CLONES void ReverbModuleKernel::step(uint64_t changed, double& left, double& right) {
    // Only parameters whose bit is set in changed are recomputed, so unmodulated frames skip the
    // work.
    if (changed & bit(P::roomSize)) setRoomSize();
    if (changed & bit(P::decay)) {
        engine.network.decay = decay;
        engine.network.computeGain();
    }
    if (changed & bit(P::predelay)) predelaySamples = predelay * sampleRate;
    if (changed & (bit(P::hsfFrequency) | bit(P::hsfDecay))) setShelf();

    // Off, or before any allocation, the input passes untouched; the updates above still run so
    // derived values keep up.
    if (!enabled || predelayRing.empty()) return;
    holdsSignal = true;

    const double xL = left;
    const double xR = right;

    // Left goes at the new index and right at the same index plus F, inside the one masked ring.
    predelayWriteIndex = (predelayWriteIndex + 1) & predelayMask;
    predelayRing[std::size_t(predelayWriteIndex)] = xL;
    predelayRing[std::size_t((predelayWriteIndex + predelayFrames) & predelayMask)] = xR;
    // The clamp keeps the read within the frames written for that channel. A negative result wraps
    // through the mask: write index 5 with 480 samples of predelay gives -475, and -475 & 131071 =
    // 130597.
    const int32_t delayed = predelayWriteIndex - std::clamp(static_cast<int32_t>(predelaySamples),
                                                            0, predelayFrames - 1);
    const double pL = predelayRing[std::size_t(delayed & predelayMask)];
    const double pR = predelayRing[std::size_t((delayed + predelayFrames) & predelayMask)];

    // The same delayed pair feeds all four lanes of both halves.
    const double4 input{pL, pR, pL, pR};
    const ReverbChannels e = engine.process({input, input});
    // Lanes 0 and 2 of both halves make the left wet signal, lanes 1 and 3 the right.
    const double wetL = (e.lo[0] + e.lo[2] + e.hi[0] + e.hi[2]) / 4.0;
    const double wetR = (e.lo[1] + e.lo[3] + e.hi[1] + e.hi[3]) / 4.0;
    // Mix 0 returns the dry input, Mix 1 the wet signal alone.
    left = xL + mix * (wetL - xL);
    right = xR + mix * (wetR - xR);
}

std::unique_ptr<ModuleAdapter> makeReverbModuleAdapter() {
    return makeModuleAdapterFor<ReverbModuleKernel>();
}

} // namespace vemo
