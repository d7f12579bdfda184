/*
 * Implements the DC blocker: each voice's two channels go through a one-pole low-pass whose output
 * is subtracted from the input. The same cleaned input is summed per voice over a window; when the
 * countdown runs out the largest signed sum over the window length is stored for the editor, and
 * the sums restart.
 */
#include "core/kernels/audio/DCBlockerModuleKernel.h"

#include "core/engine/ModuleFactories.h"
#include "core/engine/VemoMath.h"

#include <cmath>

namespace vemo {

namespace {
using P = DCBlockerModuleParameter;
}

DCBlockerModuleKernel::DCBlockerModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(P::count), false) {
    parameter(P::on).bindBool(enabled);
    parameter(P::frequency).bind(frequency, ParameterScalingCurve::logarithmic, true, 2.0, 200.0);
    reset();
}

void DCBlockerModuleKernel::updatePole() {
    // Example: 10 Hz at 48000 Hz gives a pole near 0.99869 and a gain near 0.00131.
    pole = std::exp(-twoPi * frequency / sampleRate);
    gain = 1.0 - pole;
}

void DCBlockerModuleKernel::reset() {
    updatePole();
    // A quarter second: 12000 samples at 48000 Hz; at 22050 Hz it is 5512.5, and the countdown
    // then fires after 5513 frames.
    window = windowSeconds * sampleRate;
    sumLeft.fill(0.0);
    sumRight.fill(0.0);
    countdown = window;
    // The low-pass states stay, so the removal goes on without a transient.
}

const void* DCBlockerModuleKernel::pullMetadata(uint64_t) {
    pulledLevel = dcLevel.load(std::memory_order_relaxed);
    return &pulledLevel;
}

template <int N>
void DCBlockerModuleKernel::process(MIDIMessageVector&, LaneVoiceState& voices, double) {
    // The pole is recomputed only when the frequency changed.
    if (beginProcess<N>(voices) & bit(P::frequency)) updatePole();
    if (!enabled) return;

    for (int v = 0; v < N; ++v) {
        // A non-finite sample would stay in the low-pass and the window for good.
        const double left = finiteOrZero(voices.left[v]);
        const double right = finiteOrZero(voices.right[v]);
        stateLeft[v] = gain * left + pole * stateLeft[v];
        stateRight[v] = gain * right + pole * stateRight[v];
        sumLeft[v] += left;
        sumRight[v] += right;
        // Input minus its low-pass leaves the high-passed signal.
        voices.left[v] = left - stateLeft[v];
        voices.right[v] = right - stateRight[v];
    }

    countdown -= 1.0;
    if (countdown <= 0.0) {
        // The largest signed sum is chosen, so a negative offset reads lower than a smaller
        // positive one.
        double largest = sumLeft[0];
        for (int v = 0; v < N; ++v) {
            largest = maxNum(largest, sumLeft[v]);
            largest = maxNum(largest, sumRight[v]);
        }
        dcLevel.store(largest / window, std::memory_order_relaxed);
        // The sums are cleared for the voices below voiceCount, at most eight.
        for (int64_t v = 0; v < voiceCount && v < 8; ++v) {
            sumLeft[static_cast<std::size_t>(v)] = 0.0;
            sumRight[static_cast<std::size_t>(v)] = 0.0;
        }
        countdown = window;
    }
}

template void DCBlockerModuleKernel::process<1>(MIDIMessageVector&, LaneVoiceState&, double);
template void DCBlockerModuleKernel::process<2>(MIDIMessageVector&, LaneVoiceState&, double);
template void DCBlockerModuleKernel::process<4>(MIDIMessageVector&, LaneVoiceState&, double);
template void DCBlockerModuleKernel::process<8>(MIDIMessageVector&, LaneVoiceState&, double);

std::unique_ptr<ModuleAdapter> makeDCBlockerModuleAdapter() {
    return makeModuleAdapterFor<DCBlockerModuleKernel>();
}

} // namespace vemo
