#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/kernels/midi/NoteEventModuleParameters.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace vemo {

/// "Note Event": a rise of "Event" above one half sends one note-on, its fall the note-off.
/// The note is also ended by a jump back of the beat position, by All Notes Off or All Sound
/// Off in the lane, and by switching the module off; a held trigger then starts it again.
class NoteEventModuleKernel : public ModuleKernelPolymorphic<NoteEventModuleKernel> {
public:
    NoteEventModuleKernel();

    /// Only the beat history: a sounding note stays sounding, its note-off still comes.
    void reset() override { lastBeat = std::numeric_limits<double>::lowest(); }
    bool needsNoteFlush() const override { return true; }
    /// Any id: the sounding note. Never null.
    const void* pullMetadata(uint64_t id) override;

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double beat) {
        beginProcess<N>(voices);
        if (enabled)
            noteStep(midi, beat);
        else
            release(midi);
    }

    double event = 0.0; ///< 0 ... 1; above 0.5 the note sounds
    int32_t note = 60;  ///< 0 ... 120
    int32_t channel = 0;
    double velocity = 80.0; ///< whole numbers, 1 ... 127

private:
    void noteStep(MIDIMessageVector& midi, double beat);
    void release(MIDIMessageVector& midi);

    bool sounding = false;
    double lastBeat = std::numeric_limits<double>::lowest();
    int32_t soundingNote = 0;
    int32_t soundingChannel = 0;
    std::atomic<int32_t> displayedNote{-1};
    NoteEventModuleData noteSnapshot;
};

} // namespace vemo
