#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/kernels/midi/ChordModuleParameters.h"
#include "core/kernels/midi/NoteReshaper.h"

#include <array>
#include <cstddef>

namespace vemo {

/// "Chord": replaces every played note by the notes of up to eight rows, each a pitch and a
/// velocity offset from the played note. A release ends exactly the notes its note-on sent.
class ChordModuleKernel : public ModuleKernelPolymorphic<ChordModuleKernel> {
public:
    static constexpr std::size_t rowCount = 8;

    ChordModuleKernel();

    void reset() override;
    bool needsNoteFlush() const override { return true; }

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double) {
        beginProcess<N>(voices);
        if (enabled)
            processMIDI(midi);
        else
            reshaper.flush(midi);
    }

    std::array<bool, rowCount> rowOn{};
    std::array<double, rowCount> pitchOffset{};    ///< semitones, whole numbers
    std::array<double, rowCount> velocityOffset{}; ///< whole numbers

private:
    void processMIDI(MIDIMessageVector& midi);

    NoteReshaper<rowCount> reshaper;
};

} // namespace vemo
