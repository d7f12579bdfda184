#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/kernels/midi/ControlChangeModuleParameters.h"

#include <cstddef>
#include <cstdint>

namespace vemo {

/// "Control Change": sends one controller message whenever the value moves to another whole
/// number; a move made while switched off is sent once it is switched on again.
class ControlChangeModuleKernel : public ModuleKernelPolymorphic<ControlChangeModuleKernel> {
public:
    ControlChangeModuleKernel();

    /// The pending send survives a reset: the value it carries is still the one set.
    void reset() override {}

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double) {
        if (beginProcess<N>(voices) & bit(ControlChangeModuleParameter::value)) sendPending = true;
        if (!enabled || !sendPending) return;
        midi.push_back(message());
        sendPending = false;
    }

    int32_t channel = 0;  ///< 0 ... 15
    int32_t ccNumber = 1; ///< 0 ... 127
    double value = 0.0;   ///< whole numbers, 0 ... 127

private:
    MIDIMessage message() const;

    bool sendPending = false;
};

} // namespace vemo
