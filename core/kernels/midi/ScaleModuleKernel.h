#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/kernels/midi/NoteReshaper.h"
#include "core/kernels/midi/ScaleModuleParameters.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace vemo {

/// "Scale": lets notes of the chosen pitch classes pass and drops or moves every other note to
/// a nearby scale note. A release ends the note that was sent for its note-on.
class ScaleModuleKernel : public ModuleKernelPolymorphic<ScaleModuleKernel> {
public:
    ScaleModuleKernel();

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
    std::array<bool, 12> pitchClassOn{}; ///< index = note number mod 12, C first

private:
    /// The note sent for a played note under the present settings; negative when dropped.
    int targetNote(int note) const;
    void processMIDI(MIDIMessageVector& midi);

    NoteReshaper<1> reshaper;
};

} // namespace vemo
