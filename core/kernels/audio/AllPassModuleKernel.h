#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/engine/SeqLockRecord.h"
#include "core/engine/VemoMath.h"
#include "core/kernels/audio/AllPassModuleParameters.h"
#include "core/kernels/audio/StereoBiquad.h"

#include <cstdint>

namespace vemo {

/// First-order (90 degrees at the frequency) or second-order (180 degrees, with a Q) all-pass on
/// the lane's first voice: unit gain at every frequency, only the phase moves.
class AllPassModuleKernel : public ModuleKernelPolymorphic<AllPassModuleKernel> {
public:
    using P = AllPassModuleParameter;

    /// Displayed Q 1 is an effective Q of 1/sqrt(2).
    static constexpr double qScale = 0.7071067811865476;

    AllPassModuleKernel();

    void reset() override;
    void publishMetadata() override;
    const void* pullMetadata(uint64_t id) override;

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

    // Parameter variables.
    int32_t type = 1;
    double frequency = 1000.0; ///< Hz
    double q = 1.0;            ///< displayed Q

    double g = 0.0; ///< prewarped tangent
    double effectiveQ = 0.0;
    StereoBiquad filter; ///< the coefficients and the left and right memory

private:
    void updateTangent();
    void updateCoefficients();

    SeqLockRecord<AllPassModuleData> published;
    AllPassModuleData pulled{};
};

template <int N>
void AllPassModuleKernel::process(MIDIMessageVector&, LaneVoiceState& voices, double) {
    const uint64_t changed = beginProcess<N>(voices);
    if (changed & bit(P::frequency)) updateTangent();
    if (changed & bit(P::q)) effectiveQ = q * qScale;
    if (changed & (bit(P::type) | bit(P::frequency) | bit(P::q))) updateCoefficients();

    if (!enabled) return;

    const double2 y = filter.process(double2{voices.left[0], voices.right[0]});
    voices.left[0] = y[0];
    voices.right[0] = y[1];
}

} // namespace vemo
