#include "core/kernels/audio/DegraderModuleKernel.h"

#include "core/engine/ModuleFactories.h"
#include "core/engine/ShapingFunctions.h"
#include "core/engine/VemoMath.h"
#include "core/kernels/audio/OscillatorPhase.h"

#include <cmath>

namespace vemo {

namespace {
using P = DegraderModuleParameter;
/// In cycles; far below one sample's worth of any Clock.
constexpr double captureTolerance = 1e-9;
} // namespace

DegraderModuleKernel::DegraderModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(P::count), false) {
    parameter(P::on).bindBool(enabled);
    // Ten octaves: 48000 = 46.875 * 1024.
    parameter(P::clock).bindPerVoice(clock, ParameterScalingCurve::logarithmic, true, 46.875,
                                     48000.0, 48000.0);
    parameter(P::bits).bindPerVoice(bits, ParameterScalingCurve::linear, true, 1.0, 12.0, 12.0);
    parameter(P::mix).bindPerVoice(mix, ParameterScalingCurve::linear, true, 0.0, 1.0, 1.0);
    reset();
    // What the editor shows before the first publish: every sample captured, 12 bits, all wet.
    published.write({1.0, 4095.0, 1.0});
}

template <int N> void DegraderModuleKernel::updateClockSteps() {
    for (int v = 0; v < N; ++v) clockStep[v] = clock[v] / sampleRate;
}

template <int N> void DegraderModuleKernel::updateQuantizationSteps() {
    // Bits >= 1 gives at least one step, so the division of the crusher is safe.
    for (int v = 0; v < N; ++v) quantizationSteps[v] = std::exp2(bits[v]) - 1.0;
}

void DegraderModuleKernel::reset() {
    // Every voice captures its next input sample at once; held samples stay.
    clockPhase.fill(1.0);
    updateClockSteps<8>();
    updateQuantizationSteps<8>();
}

void DegraderModuleKernel::publishMetadata() {
    const auto v = static_cast<std::size_t>(currentVoice & 7);
    published.write({clockStep[v], quantizationSteps[v], mix[v]});
}

const void* DegraderModuleKernel::pullMetadata(uint64_t) {
    pulled = published.read();
    return &pulled;
}

template <int N>
void DegraderModuleKernel::process(MIDIMessageVector&, LaneVoiceState& voices, double) {
    const uint64_t changed = beginProcess<N>(voices);
    if (changed & bit(P::clock)) updateClockSteps<N>();
    if (changed & bit(P::bits)) updateQuantizationSteps<N>();
    if (!enabled) return;

    for (int v = 0; v < N; ++v) {
        // A phase a rounding error short of a whole cycle counts as whole: the top of the
        // logarithmic Clock range lands a hair below 48000 Hz, and at 48 kHz every sample must
        // still be captured.
        const double cycles = floorFast(clockPhase[v] + captureTolerance);
        if (cycles >= 1.0) {
            const double q = quantizationSteps[v];
            // A non-finite capture would be held until the next one.
            heldLeft[v] = finiteOrZero(CBitCrusher(voices.left[v], q));
            heldRight[v] = finiteOrZero(CBitCrusher(voices.right[v], q));
            clockPhase[v] = minNum(clockPhase[v] - cycles, OscillatorPhase::maxPhase);
        }
        voices.left[v] += mix[v] * (heldLeft[v] - voices.left[v]);
        voices.right[v] += mix[v] * (heldRight[v] - voices.right[v]);
        clockPhase[v] += clockStep[v];
    }
}

template void DegraderModuleKernel::process<1>(MIDIMessageVector&, LaneVoiceState&, double);
template void DegraderModuleKernel::process<2>(MIDIMessageVector&, LaneVoiceState&, double);
template void DegraderModuleKernel::process<4>(MIDIMessageVector&, LaneVoiceState&, double);
template void DegraderModuleKernel::process<8>(MIDIMessageVector&, LaneVoiceState&, double);

std::unique_ptr<ModuleAdapter> makeDegraderModuleAdapter() {
    return makeModuleAdapterFor<DegraderModuleKernel>();
}

} // namespace vemo
