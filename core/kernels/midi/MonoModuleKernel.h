#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/kernels/midi/MonoModuleParameters.h"

#include <cstddef>
#include <cstdint>

namespace vemo {

/// "Mono": lets one held note sound at a time; the newest note wins. Keeps every held note-on
/// as received, so it can play a held note again and swallow releases of silent notes.
class MonoModuleKernel : public ModuleKernelPolymorphic<MonoModuleKernel> {
public:
    static constexpr std::size_t heldReserve = 32;

    MonoModuleKernel();

    void reset() override;
    bool needsNoteFlush() const override { return true; }

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double) {
        beginProcess<N>(voices);
        if (enabled)
            processMIDI(midi);
        else if (!heldNotes.empty())
            flush(midi);
    }

    int32_t mode = 0;

private:
    void processMIDI(MIDIMessageVector& midi);
    void noteOn(const MIDIMessage& m, MIDIMessageVector& midi);
    void release(const MIDIMessage& m, MIDIMessageVector& midi);
    void flush(MIDIMessageVector& midi);

    bool sounding = false; ///< the newest held note was sent and not yet ended
    MIDIMessageVector input;
    MIDIMessageVector heldNotes; ///< note-ons as received, newest last
};

} // namespace vemo
