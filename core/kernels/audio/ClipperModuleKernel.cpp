/*
 * Clips each voice's left and right samples with the chosen curve at the threshold its Drive sets,
 * and publishes the current voice's curve and threshold for the editor. Thresholds are recomputed
 * only when Drive changes, or for all eight voices on reset. publishMetadata writes the record
 * into published, and pullMetadata copies the latest record into pulled and returns its address.
 */
#include "core/kernels/audio/ClipperModuleKernel.h"

#include "core/engine/ModuleFactories.h"
#include "core/engine/ShapingFunctions.h"
#include "core/engine/VemoMath.h"

namespace vemo {

namespace {
using P = ClipperModuleParameter;
using ClipCurve = double (*)(double, double);

/// The curve of a Type; null for a value outside the list, which leaves the samples as they are.
ClipCurve curveFor(int32_t type) {
    switch (type) {
    case 0:
        return CClipperSoftClip;
    case 1:
        return CClipperHardClip;
    case 2:
        return CClipperFoldClip;
    case 3:
        return CClipperWrapClip;
    default:
        return nullptr;
    }
}
} // namespace

ClipperModuleKernel::ClipperModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(P::count), false) {
    parameter(P::on).bindBool(enabled);
    parameter(P::type).bindInt(type, 3);
    parameter(P::drive).bindPerVoice(drive, ParameterScalingCurve::linear, true, 0.0, 24.0, 0.0);
    reset();
    // Matches the default Drive of 0 dB, whose threshold is 1.
    published.write({ClipperModuleParameterTypeItem::soft, 1.0});
}

template <int N> void ClipperModuleKernel::updateThresholds() {
    // Drive 0 dB gives 1, and Drive 24 dB gives 10^-1.2, about 0.063.
    for (int v = 0; v < N; ++v) threshold[v] = exp10(-drive[v] / 20.0);
}

void ClipperModuleKernel::reset() {
    updateThresholds<8>();
}

void ClipperModuleKernel::publishMetadata() {
    // currentVoice & 7 keeps the index inside the eight thresholds.
    published.write({static_cast<ClipperModuleParameterTypeItem>(type),
                     threshold[static_cast<std::size_t>(currentVoice & 7)]});
}

const void* ClipperModuleKernel::pullMetadata(uint64_t) {
    pulled = published.read();
    return &pulled;
}

template <int N>
void ClipperModuleKernel::process(MIDIMessageVector&, LaneVoiceState& voices, double) {
    // Drive is taken before the On check, so the thresholds stay current while off.
    if (beginProcess<N>(voices) & bit(P::drive)) updateThresholds<N>();
    if (!enabled) return;
    const ClipCurve curve = curveFor(type);
    if (curve == nullptr) return;
    for (int v = 0; v < N; ++v) {
        voices.left[v] = curve(voices.left[v], threshold[v]);
        voices.right[v] = curve(voices.right[v], threshold[v]);
    }
}

// Instantiated here for the voice counts the header declares extern.
template void ClipperModuleKernel::process<1>(MIDIMessageVector&, LaneVoiceState&, double);
template void ClipperModuleKernel::process<2>(MIDIMessageVector&, LaneVoiceState&, double);
template void ClipperModuleKernel::process<4>(MIDIMessageVector&, LaneVoiceState&, double);
template void ClipperModuleKernel::process<8>(MIDIMessageVector&, LaneVoiceState&, double);

std::unique_ptr<ModuleAdapter> makeClipperModuleAdapter() {
    return makeModuleAdapterFor<ClipperModuleKernel>();
}

} // namespace vemo
