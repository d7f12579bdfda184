/*
 * Binds the switch and two per-voice settings, then passes each of the first N voices through
 * CRectifier with that voice's own settings. publishMetadata writes the current voice's pair into
 * a seqlock record. pullMetadata copies the latest record into a member and returns its address.
 */
#include "core/kernels/audio/RectifierModuleKernel.h"

#include "core/engine/ModuleFactories.h"
#include "core/engine/ShapingFunctions.h"

namespace vemo {

namespace {
using P = RectifierModuleParameter;
}

RectifierModuleKernel::RectifierModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(P::count), false) {
    parameter(P::on).bindBool(enabled);
    parameter(P::rectify).bindPerVoice(rectify, ParameterScalingCurve::linear, true, 0.0, 1.0, 0.0);
    parameter(P::dcOffset)
        .bindPerVoice(dcOffset, ParameterScalingCurve::linear, true, -1.0, 1.0, 0.0);
}

void RectifierModuleKernel::publishMetadata() {
    // Masking keeps the index within the eight per-voice slots.
    const auto v = static_cast<std::size_t>(currentVoice & 7);
    published.write({rectify[v], dcOffset[v]});
}

const void* RectifierModuleKernel::pullMetadata(uint64_t) {
    // Copied into a member so that the returned pointer outlives the read and is never null.
    pulled = published.read();
    return &pulled;
}

template <int N>
void RectifierModuleKernel::process(MIDIMessageVector&, LaneVoiceState& voices, double) {
    beginProcess<N>(voices);
    if (!enabled) return;
    // N is 1, 2, 4 or 8, one instantiation each below.
    for (int v = 0; v < N; ++v) {
        voices.left[v] = CRectifier(voices.left[v], rectify[v], dcOffset[v]);
        voices.right[v] = CRectifier(voices.right[v], rectify[v], dcOffset[v]);
    }
}

template void RectifierModuleKernel::process<1>(MIDIMessageVector&, LaneVoiceState&, double);
template void RectifierModuleKernel::process<2>(MIDIMessageVector&, LaneVoiceState&, double);
template void RectifierModuleKernel::process<4>(MIDIMessageVector&, LaneVoiceState&, double);
template void RectifierModuleKernel::process<8>(MIDIMessageVector&, LaneVoiceState&, double);

std::unique_ptr<ModuleAdapter> makeRectifierModuleAdapter() {
    return makeModuleAdapterFor<RectifierModuleKernel>();
}

} // namespace vemo
