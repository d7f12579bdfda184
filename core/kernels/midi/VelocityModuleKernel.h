#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/engine/RandomState.h"
#include "core/kernels/midi/VelocityModuleParameters.h"

#include <cstddef>

namespace vemo {

/// "Velocity": offsets the velocity of every note-on, adds a random amount and limits the
/// result to min ... max (max wins when they cross). A note-on never leaves with velocity 0.
class VelocityModuleKernel : public ModuleKernelPolymorphic<VelocityModuleKernel> {
public:
    VelocityModuleKernel();

    /// The random sequence runs on across resets.
    void reset() override {}

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double) {
        beginProcess<N>(voices);
        if (enabled) processMIDI(midi);
    }

    // Whole numbers.
    double offset = 0.0;    ///< -127 ... 127
    double randAdd = 0.0;   ///< 0 ... 127
    double minimum = 1.0;   ///< 1 ... 127
    double maximum = 127.0; ///< 1 ... 127

private:
    void processMIDI(MIDIMessageVector& midi);

    RandomState random{};
};

} // namespace vemo
