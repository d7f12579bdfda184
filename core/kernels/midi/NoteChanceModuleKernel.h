#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/engine/RandomState.h"
#include "core/kernels/midi/NoteChanceModuleParameters.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace vemo {

/// "Note Chance": lets each note-on through with the chance set; the note-off of a dropped
/// note-on is dropped too.
class NoteChanceModuleKernel : public ModuleKernelPolymorphic<NoteChanceModuleKernel> {
public:
    static constexpr std::size_t blockedReserve = 32;
    static constexpr uint64_t passedBit = 0x80;
    static constexpr uint64_t droppedBit = 0x100;

    NoteChanceModuleKernel();

    void reset() override;
    /// Any id: the history. Never null.
    const void* pullMetadata(uint64_t id) override;

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double) {
        beginProcess<N>(voices);
        if (enabled) processMIDI(midi);
    }

    double chance = 0.5; ///< 0 ... 1

private:
    void processMIDI(MIDIMessageVector& midi);

    RandomState random{};
    std::atomic<uint64_t> history{0};
    NoteChanceModuleData historySnapshot;
    MIDIMessageVector blockedNotes; ///< dropped note-ons whose note-offs are still to come
};

} // namespace vemo
