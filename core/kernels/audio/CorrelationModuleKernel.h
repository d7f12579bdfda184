#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/kernels/audio/CorrelationModuleParameters.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace vemo {

/// A phase-correlation meter: the Pearson coefficient of left against right (the sums of the
/// voices) over 25 ms windows, smoothed over 0.1 s. The audio passes unchanged.
class CorrelationModuleKernel : public ModuleKernelPolymorphic<CorrelationModuleKernel> {
public:
    CorrelationModuleKernel();

    void reset() override;
    /// Any identifier: the smoothed correlation, one double in -1...1.
    const void* pullMetadata(uint64_t id) override;

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

    /// Window length in samples: floor(sample rate / 40).
    double windowLength() const { return window; }

private:
    int32_t counter = 0;
    double window = 0.0;
    double sumLeft = 0.0;
    double sumRight = 0.0;
    double sumProduct = 0.0;
    double sumLeftSquared = 0.0;
    double sumRightSquared = 0.0;
    double correlation = 0.0; ///< of the last complete window
    double smoothing = 0.0;   ///< b of the 0.1 s one-pole
    double smoothed = 0.0;
    std::atomic<double> publishedCorrelation{0.0};
    double pulled = 0.0;
};

extern template void CorrelationModuleKernel::process<1>(MIDIMessageVector&, LaneVoiceState&,
                                                         double);
extern template void CorrelationModuleKernel::process<2>(MIDIMessageVector&, LaneVoiceState&,
                                                         double);
extern template void CorrelationModuleKernel::process<4>(MIDIMessageVector&, LaneVoiceState&,
                                                         double);
extern template void CorrelationModuleKernel::process<8>(MIDIMessageVector&, LaneVoiceState&,
                                                         double);

} // namespace vemo
