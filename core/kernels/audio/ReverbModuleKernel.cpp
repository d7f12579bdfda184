#include "core/kernels/audio/ReverbModuleKernel.h"

#include "core/engine/ModuleFactories.h"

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
    if (!(rate > 0.0) || !std::isfinite(rate)) return;
    // One second of predelay per channel, with room to spare.
    const int32_t frames = static_cast<int32_t>(rate + 1.0) + 1;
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
    holdsSignal = false;
}

void ReverbModuleKernel::reset() {
    // Fresh rings are silent already: a module joining the graph fills nothing under the lock.
    if (holdsSignal) {
        std::fill(predelayRing.begin(), predelayRing.end(), 0.0);
        engine.clear();
    }
    holdsSignal = false;
    predelaySamples = predelay * sampleRate;
    predelayWriteIndex = 0;
    for (ReverbDiffuser& stage : engine.diffusers) stage.configure(sampleRate);
    engine.network.sampleRate = sampleRate;
    engine.network.computeDelays();
    engine.network.shelf.sampleRate = sampleRate;
    engine.network.shelf.x1.fill(0.0);
    engine.network.shelf.y1.fill(0.0);
    setShelf();
    setRoomSize();
    engine.network.decay = decay;
    engine.network.computeGain();
}

void ReverbModuleKernel::setRoomSize() {
    for (int k = 0; k < ReverbEngine::stages; ++k) {
        ReverbDiffuser& stage = engine.diffusers[std::size_t(k)];
        stage.time = roomSize * ReverbEngine::stageShare[std::size_t(k)];
        stage.computeDelays();
    }
    engine.network.roomSize = roomSize;
    engine.network.computeGain();
    engine.network.computeDelays();
}

void ReverbModuleKernel::setShelf() {
    ReverbHighShelf& shelf = engine.network.shelf;
    shelf.setFrequency(hsfFrequency);
    shelf.decayFactor = hsfDecay;
    shelf.computeCoefficients();
}

std::unique_ptr<ModuleAdapter> makeReverbModuleAdapter() {
    return makeModuleAdapterFor<ReverbModuleKernel>();
}

} // namespace vemo
