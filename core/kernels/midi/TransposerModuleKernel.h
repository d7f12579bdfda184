#pragma once

#include "core/engine/ModuleKernelPolymorphic.h"
#include "core/kernels/midi/TransposerModuleParameters.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vemo {

/// "Transposer": shifts every note by whole semitones, in place. Each release is rewritten to
/// the note its note-on was sent as, so a change of the shift never leaves a note hanging;
/// notes pushed out of 0 ... 127 are deleted together with their releases.
class TransposerModuleKernel : public ModuleKernelPolymorphic<TransposerModuleKernel> {
public:
    static constexpr std::size_t recordReserve = 32;

    TransposerModuleKernel();

    void reset() override;
    bool needsNoteFlush() const override { return true; }

    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double) {
        beginProcess<N>(voices);
        if (enabled)
            processMIDI(midi);
        else
            endTransposedNotes(midi);
    }

    double semitones = 0.0; ///< whole numbers, -24 ... 24

private:
    struct Transposition {
        uint8_t channel = 0;
        uint8_t playedNote = 0;
        int32_t sentNote = 0;
        bool sent = false; ///< false: the note-on was deleted
    };

    void processMIDI(MIDIMessageVector& midi);
    void endTransposedNotes(MIDIMessageVector& midi);

    std::vector<Transposition> records; ///< oldest first
};

} // namespace vemo
