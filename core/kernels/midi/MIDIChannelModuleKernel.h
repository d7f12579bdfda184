#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/kernels/midi/MIDIChannelModuleParameters.h"

#include <cstddef>
#include <cstdint>

namespace vemo {

/// "MIDI Channel": keeps only the messages of one channel (Filter) or moves every message to
/// it (Modify).
class MIDIChannelModuleKernel : public ModuleKernelPolymorphic<MIDIChannelModuleKernel> {
public:
    MIDIChannelModuleKernel();

    void reset() override {}

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double) {
        beginProcess<N>(voices);
        if (enabled) processMIDI(midi);
    }

    int32_t mode = 1;
    int32_t channel = 0; ///< 0 ... 15

private:
    void processMIDI(MIDIMessageVector& midi) const;
};

} // namespace vemo
