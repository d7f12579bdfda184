/*
 * Feeds the editor an amplitude trace of the first voice. Each sample, the larger signed left or
 * right sample is rectified and stepped through the peak follower. Every `period` samples the
 * follower level goes into the ring, and pullMetadata pops one point per call. Both `period` and
 * the follower coefficients come from `sampleRate`, so reset recomputes them.
 */
#include "core/kernels/audio/OscilloscopeModuleKernel.h"

#include "core/engine/ModuleFactories.h"
#include "core/engine/VemoMath.h"

#include <cmath>

namespace vemo {

namespace {
using P = OscilloscopeModuleParameter;
}

OscilloscopeModuleKernel::OscilloscopeModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(P::count), false) {
    // Attack of 0.1 ms, release of 10 ms and no hold: a fast envelope.
    follower.attackTime = 0.0001;
    follower.releaseTime = 0.01;
    follower.holdTime = 0.0;
    points.resize(ringCapacity);
    parameter(P::on).bindBool(enabled);
    reset();
}

void OscilloscopeModuleKernel::reset() {
    follower.prepare(sampleRate);
    points.reset();
    counter = 0.0;
    period = sampleRate / pointsPerSecond;
}

const void* OscilloscopeModuleKernel::pullMetadata(uint64_t) {
    const std::optional<double> point = points.pop();
    if (!point) return nullptr;
    // Kept in a member so that the returned pointer stays valid after this call returns.
    pulled = *point;
    return &pulled;
}

template <int N>
void OscilloscopeModuleKernel::process(MIDIMessageVector&, LaneVoiceState& voices, double) {
    beginProcess<N>(voices);
    if (!enabled) return;

    // The larger signed sample, then rectified (not the larger magnitude). A non-finite sample
    // would stay in the follower for good.
    follower.step(std::fabs(finiteOrZero(maxNum(voices.left[0], voices.right[0]))));
    // The counter keeps its fractional remainder, so points average 80 a second: at 44.1 kHz,
    // period = 551.25 samples.
    if (counter > period) {
        points.pushOverwriting(follower.level);
        counter -= period;
    }
    counter += 1.0;
}

template void OscilloscopeModuleKernel::process<1>(MIDIMessageVector&, LaneVoiceState&, double);
template void OscilloscopeModuleKernel::process<2>(MIDIMessageVector&, LaneVoiceState&, double);
template void OscilloscopeModuleKernel::process<4>(MIDIMessageVector&, LaneVoiceState&, double);
template void OscilloscopeModuleKernel::process<8>(MIDIMessageVector&, LaneVoiceState&, double);

std::unique_ptr<ModuleAdapter> makeOscilloscopeModuleAdapter() {
    return makeModuleAdapterFor<OscilloscopeModuleKernel>();
}

} // namespace vemo
