#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/kernels/audio/VoiceActivityModuleParameters.h"

#include <readerwriterqueue.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace vemo {

/// Shows what each voice of a polyphonic lane does: follows every voice's level per channel
/// and queues every voice start and release with its note and velocity. The audio passes
/// unchanged.
class VoiceActivityModuleKernel : public ModuleKernelPolymorphic<VoiceActivityModuleKernel> {
public:
    /// Pull identifier of the note records; 0...15 are the level display values.
    static constexpr uint64_t noteRecordID = 17;
    static constexpr std::size_t displayValueCount = 16;
    /// Records the queue holds without allocating; further ones are dropped while nobody drains.
    static constexpr std::size_t queueCapacity = 32;

    VoiceActivityModuleKernel();

    void reset() override;
    /// Every level at zero (or the kernel off): the display stays at its floor.
    bool atRest() const override;
    void publishMetadata() override;
    /// Id 0...15: display value id (one double 0...1; entry 2v is voice v's left level, 2v + 1
    /// its right, from -60 dB at 0 to 0 dB at 1). Id 17: waits up to 100 ms for the next note
    /// record and returns it, or null on timeout; one consumer thread only. Other ids: null.
    const void* pullMetadata(uint64_t id) override;

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat);

private:
    double attack = 0.0;
    double release = 0.0;
    std::array<double, 8> levelLeft{};
    std::array<double, 8> levelRight{};
    std::array<std::atomic<double>, displayValueCount> displayValues{};
    double pulledValue = 0.0;
    moodycamel::BlockingReaderWriterQueue<VoiceActivityModuleInfoMetadata> notes{queueCapacity};
    VoiceActivityModuleInfoMetadata pulledRecord;
};

extern template void VoiceActivityModuleKernel::process<1>(MIDIMessageVector&, LaneVoiceState&,
                                                           double);
extern template void VoiceActivityModuleKernel::process<2>(MIDIMessageVector&, LaneVoiceState&,
                                                           double);
extern template void VoiceActivityModuleKernel::process<4>(MIDIMessageVector&, LaneVoiceState&,
                                                           double);
extern template void VoiceActivityModuleKernel::process<8>(MIDIMessageVector&, LaneVoiceState&,
                                                           double);

} // namespace vemo
