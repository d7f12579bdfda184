#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/kernels/midi/PanicModuleParameters.h"

#include <cstddef>

namespace vemo {

/// "Panic": each press appends All Notes Off on all 16 channels. Every write of 0.5 or more sets
/// the trigger again, so a press fires even though the stored value already reads 1.
class PanicModuleKernel : public ModuleKernelPolymorphic<PanicModuleKernel> {
public:
    PanicModuleKernel();

    void reset() override { triggered = false; }

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double) {
        beginProcess<N>(voices);
        if (!triggered) return;
        appendAllNotesOff(midi);
        triggered = false;
    }

    bool triggered = false;
};

} // namespace vemo
