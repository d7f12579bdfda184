#include "core/kernels/audio/DigitalDelayModuleKernel.h"

#include "core/engine/ModuleFactories.h"

#include <algorithm>
#include <cmath>

namespace vemo {

namespace {

/// The host tempo is limited to this range; keeping to it here keeps every synced time in the
/// buffer whatever the tempo source says.
constexpr double minTempo = 40.0;
constexpr double maxTempo = 990.0;

/// Frames of audio the buffer needs: the longest synced time (a whole note at 40 BPM times the
/// largest Offset, 12 s) or the longest free time, plus one.
int32_t bufferFramesFor(double rate) {
    const double seconds = std::max(DigitalDelayModuleKernel::maxOffset * 240.0 / minTempo, 5.0);
    return static_cast<int32_t>(std::ceil(rate * seconds)) + 1;
}

} // namespace

DigitalDelayModuleKernel::DigitalDelayModuleKernel()
    : ModuleKernelPolymorphic(std::size_t(P::count), false) {
    parameter(P::on).bindBool(enabled);
    parameter(P::mode).bindInt(mode, 2);
    parameter(P::sync).bindInt(sync, 8);
    parameter(P::time).bind(time, ParameterScalingCurve::squareRoot, true, 0.0, 5.0);
    parameter(P::offset).bind(offset, ParameterScalingCurve::logarithmic, true, 0.5, 2.0);
    parameter(P::lowCut).bind(lowCut, ParameterScalingCurve::logarithmic, true, 19.5, 19968.0);
    parameter(P::highCut).bind(highCut, ParameterScalingCurve::logarithmic, true, 19.5, 19968.0);
    parameter(P::feedback).bind(feedback, ParameterScalingCurve::linear, true, 0.0, 2.0);
    parameter(P::mix).bind(mix, ParameterScalingCurve::linear, true, 0.0, 1.0);
    reset();
}

void DigitalDelayModuleKernel::allocateResources(double rate) {
    if (!(rate > 0.0) || !std::isfinite(rate)) return;
    const int32_t frames = bufferFramesFor(rate);
    if (frames == bufferFrames) return;
    buffer.assign(2 * std::size_t(frames), 0.0);
    bufferFrames = frames;
    writeIndex = 0;
    holdsSignal = false;
}

void DigitalDelayModuleKernel::reset() {
    // A buffer nobody wrote since it was made or cleared is silent already: a module joining
    // the graph costs no 12-second fill under the graph lock.
    if (holdsSignal) std::fill(buffer.begin(), buffer.end(), 0.0);
    holdsSignal = false;
    writeIndex = 0;
    currentDelay = previousDelay = 0.0;
    crossfadeLength = std::max(std::round(sampleRate * 0.1), 1.0);
    crossfadeCounter = 0.0;
    started = false;
    clipped = false;
    lowCutFilter.cutoff = double2{lowCut, lowCut};
    highCutFilter.cutoff = double2{highCut, highCut};
    lowCutFilter.reset(sampleRate);
    highCutFilter.reset(sampleRate);
}

double DigitalDelayModuleKernel::delayTimeSeconds() const {
    if (sync == 0) return time; // "Free" ignores Offset
    const auto index = static_cast<std::size_t>(std::clamp(sync, 0, 8));
    const double tempoNow = clampNum(currentTempo(), minTempo, maxTempo);
    return syncFractions[index] * offset * 240.0 / tempoNow;
}

const void* DigitalDelayModuleKernel::pullMetadata(uint64_t) {
    pulled.clipped = clipLatched.load(std::memory_order_relaxed);
    return &pulled;
}

std::unique_ptr<ModuleAdapter> makeDigitalDelayModuleAdapter() {
    return makeModuleAdapterFor<DigitalDelayModuleKernel>();
}

} // namespace vemo
