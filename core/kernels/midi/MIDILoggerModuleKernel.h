#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/engine/SPSCRing.h"
#include "core/kernels/midi/MIDILoggerModuleParameters.h"

#include <cstddef>
#include <cstdint>

namespace vemo {

/// "MIDI Logger": copies every message of the lane, deleted ones included, into a ring the
/// editor drains once per display frame. When the ring is full messages are lost, and the next
/// one stored carries the overflow mark. The lane's MIDI passes unchanged.
class MIDILoggerModuleKernel : public ModuleKernelPolymorphic<MIDILoggerModuleKernel> {
public:
    /// Entries waiting for the editor at most.
    static constexpr uint32_t ringCapacity = 128;

    MIDILoggerModuleKernel();

    void reset() override;
    /// Any id: the oldest waiting entry, or null when none waits.
    const void* pullMetadata(uint64_t id) override;

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat) {
        beginProcess<N>(voices);
        if (enabled) log(midi, beat);
    }

private:
    void log(const MIDIMessageVector& midi, double beat);

    bool overflow = false; ///< the last message offered was refused
    MIDILoggerModuleData entryHolder;
    SPSCRing<MIDILoggerModuleData> ring;
};

} // namespace vemo
