#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/kernels/midi/NoteRangeModuleParameters.h"
#include "core/kernels/midi/NoteReshaper.h"

#include <cstddef>
#include <cstdint>

namespace vemo {

/// "Note Range": keeps notes within lowest ... highest, dropping the others (Filter) or moving
/// them by whole octaves into the range (Transpose). Lowest above highest means the two outer
/// parts of the keys. A release ends the note that was sent for its note-on.
class NoteRangeModuleKernel : public ModuleKernelPolymorphic<NoteRangeModuleKernel> {
public:
    NoteRangeModuleKernel();

    void reset() override;
    bool needsNoteFlush() const override { return true; }

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double) {
        beginProcess<N>(voices);
        if (enabled)
            processMIDI(midi);
        else
            reshaper.flush(midi);
    }

    int32_t mode = 0;
    int32_t lowest = 0;
    int32_t highest = 127;

private:
    /// The note sent for a played note under the present settings; negative when dropped.
    int targetNote(int note) const;
    void processMIDI(MIDIMessageVector& midi);

    NoteReshaper<1> reshaper;
};

} // namespace vemo
