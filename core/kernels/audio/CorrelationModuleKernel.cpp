/*
 * Meters the phase correlation of a lane's summed voices without touching the audio. Each frame
 * sums all voices per channel, zeroes non-finite or gated samples, and adds them to running sums.
 * When a window is full the Pearson coefficient is computed from those sums and the sums restart.
 * Every frame a one-pole smoother moves toward the last window's value and stores it in an atomic
 * that pullMetadata reads for the editor.
 */
#include "core/kernels/audio/CorrelationModuleKernel.h"

#include "core/engine/ModuleFactories.h"
#include "core/engine/VemoMath.h"

#include <cmath>

namespace vemo {

namespace {
using P = CorrelationModuleParameter;
/// Samples below this on both channels count as silence.
constexpr double gateLevel = 0.0001;
// Time constant of the smoother applied to the per-window correlation.
constexpr double smoothingSeconds = 0.1;
} // namespace

CorrelationModuleKernel::CorrelationModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(P::count), false) {
    parameter(P::on).bindBool(enabled);
    reset();
}

void CorrelationModuleKernel::reset() {
    counter = 0;
    sumLeft = sumRight = sumProduct = sumLeftSquared = sumRightSquared = 0.0;
    correlation = 0.0;
    publishedCorrelation.store(0.0, std::memory_order_relaxed);
    // At 48000 Hz a window is 1200 samples, that is 25 ms.
    window = std::floor(sampleRate / 40.0);
    smoothing = std::exp(-1.0 / (smoothingSeconds * sampleRate));
    smoothed = 0.0;
}

const void* CorrelationModuleKernel::pullMetadata(uint64_t) {
    pulled = publishedCorrelation.load(std::memory_order_relaxed);
    return &pulled;
}

template <int N>
void CorrelationModuleKernel::process(MIDIMessageVector&, LaneVoiceState& voices, double) {
    beginProcess<N>(voices);
    if (!enabled) return;

    double left = 0.0;
    double right = 0.0;
    for (int v = 0; v < N; ++v) {
        left += voices.left[v];
        right += voices.right[v];
    }
    // A non-finite sample would poison the smoother for good.
    left = finiteOrZero(left);
    right = finiteOrZero(right);
    // A frame counts only if either channel exceeds the gate; otherwise both enter as zero, so a
    // silent window has no variance and reads 0.
    if (!(std::fabs(left) > gateLevel || std::fabs(right) > gateLevel)) left = right = 0.0;

    sumLeft += left;
    sumRight += right;
    sumProduct += left * right;
    sumLeftSquared += left * left;
    sumRightSquared += right * right;
    ++counter;
    if (window <= counter) {
        const double n = window;
        // Rounding can leave a variance a hair below zero for a constant signal: no correlation.
        const double varianceProduct =
            (n * sumLeftSquared - sumLeft * sumLeft) * (n * sumRightSquared - sumRight * sumRight);
        const double d = varianceProduct > 0.0 ? std::sqrt(varianceProduct) : 0.0;
        // The Pearson coefficient from raw sums: n·Σlr − Σl·Σr over the root of the two variance
        // terms, all scaled by n.
        const double r = d > 0.0 ? (n * sumProduct - sumLeft * sumRight) / d : 0.0;
        correlation = std::isfinite(r) ? clampNum(r, -1.0, 1.0) : 0.0;
        counter = 0;
        sumLeft = sumRight = sumProduct = sumLeftSquared = sumRightSquared = 0.0;
    }
    // The smoother runs every frame, easing toward the latest window's value between window ends.
    smoothed = (1.0 - smoothing) * correlation + smoothing * smoothed;
    // Relaxed order suffices: the reader takes one value and needs no ordering with other data.
    publishedCorrelation.store(smoothed, std::memory_order_relaxed);
}

template void CorrelationModuleKernel::process<1>(MIDIMessageVector&, LaneVoiceState&, double);
template void CorrelationModuleKernel::process<2>(MIDIMessageVector&, LaneVoiceState&, double);
template void CorrelationModuleKernel::process<4>(MIDIMessageVector&, LaneVoiceState&, double);
template void CorrelationModuleKernel::process<8>(MIDIMessageVector&, LaneVoiceState&, double);

std::unique_ptr<ModuleAdapter> makeCorrelationModuleAdapter() {
    return makeModuleAdapterFor<CorrelationModuleKernel>();
}

} // namespace vemo
