#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/engine/VemoMath.h"
#include "core/kernels/audio/RingModModuleParameters.h"

#include <cmath>
#include <cstdint>

namespace vemo {

/// Ring modulator modelled on a diode ring: the sum and the difference of half the input and a
/// sine carrier each pass a diode characteristic (threshold, then a soft knee), and the output
/// is their difference. Character 0 is an exact multiplication; higher Character raises the
/// threshold and sharpens the knee. Works on the lane's first voice.
class RingModModuleKernel : public ModuleKernelPolymorphic<RingModModuleKernel> {
public:
    using P = RingModModuleParameter;

    RingModModuleKernel();

    void reset() override;

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

    /// The diode characteristic of a branch carrying u.
    double diode(double u) const {
        const double v = u - diodeThreshold;
        if (v < 0.0) return 0.0;
        if (v < kneeWidth) return v * v / (2.0 * kneeWidth);
        return v - kneeWidth / 2.0;
    }

    // Parameter variables.
    double frequency = 130.8127826503; ///< Hz, the carrier (C3)
    double character = 0.5;

    double carrierPhase = 0.0; ///< cycles, 0 ... just below 1
    double carrierIncrement = 0.0;
    double diodeThreshold = 0.175;
    double kneeWidth = 0.5;

private:
    void updateCharacter() {
        diodeThreshold = 0.35 * character;
        kneeWidth = 1.0 - character;
    }
};

template <int N>
void RingModModuleKernel::process(MIDIMessageVector&, LaneVoiceState& voices, double) {
    const uint64_t changed = beginProcess<N>(voices);
    if (changed & bit(P::frequency)) carrierIncrement = frequency * (1.0 / sampleRate);
    if (changed & bit(P::character)) updateCharacter();

    if (!enabled) return;

    const double c = sinpi(2.0 * carrierPhase);
    const double next = carrierPhase + carrierIncrement;
    carrierPhase = minNum(next - floorFast(next), 0x1.fffffffffffffp-1);
    for (double* x : {&voices.left[0], &voices.right[0]}) {
        const double h = *x / 2.0;
        *x = diode(std::fabs(h + c)) - diode(std::fabs(c - h));
    }
}

} // namespace vemo
