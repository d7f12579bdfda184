#pragma once

#include "core/engine/MIDIMessage.h"

#include <cstdint>
#include <vector>

namespace vemo {

/// Turns the note and pedal messages of a lane without voices into gate-open and gate-close
/// moments for note-triggered kernels. Render thread only.
class NoteGateTracker {
public:
    enum Result : int { noChange = 0, opened = 1, closed = 2 };
    static constexpr std::size_t heldNoteReserve = 32;

    NoteGateTracker() { heldNotes.reserve(heldNoteReserve); }

    /// Scans one sample's MIDI in order; returns the last gate change.
    Result process(const MIDIMessageVector& messages);

    /// Forgets held notes and the pedal; sets whether every held note is tracked (stacking) or
    /// only the newest one.
    void clear(bool stackingNotes) {
        stacking = stackingNotes;
        sustained = false;
        heldNotes.clear();
    }

    bool stacking = false;
    bool sustained = false;
    /// Keys (channel << 8 | note) of held notes; duplicates allowed.
    std::vector<uint32_t> heldNotes;
};

} // namespace vemo
