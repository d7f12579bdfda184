/*
 * Tracks the held note keys and the sustain pedal across one sample's MIDI messages and reports a
 * gate change, with the last one in the sample winning.
 */
#include "core/engine/NoteGateTracker.h"

#include <algorithm>

namespace vemo {

NoteGateTracker::Result NoteGateTracker::process(const MIDIMessageVector& messages) {
    Result result = noChange;
    for (const MIDIMessage& m : messages) {
        // Channel goes above bit 8 and the note number below it, e.g. channel 2, note 60 gives
        // 572.
        const uint32_t key = (static_cast<uint32_t>(m.channel()) << 8) | m.data1;
        if (m.isNoteOff()) {
            const bool heldOne = heldNotes.size() == 1;
            const auto found = std::find(heldNotes.begin(), heldNotes.end(), key);
            if (found != heldNotes.end()) heldNotes.erase(found);
            // The gate closes only when the release empties a list that held exactly one note and
            // the pedal is up; releasing an unknown key changes nothing.
            if (heldOne && heldNotes.empty() && !sustained) result = closed;
        } else if (m.isNoteOn()) {
            if (!stacking) heldNotes.clear();
            heldNotes.push_back(key);
            if (heldNotes.size() == 1) result = opened;
        } else if (m.isControlChange(64)) {
            // Pedal down from 65 up: one step above the voice allocator's threshold.
            if (m.data2 >= 65) {
                sustained = !heldNotes.empty();
            } else {
                if (sustained && heldNotes.empty()) result = closed;
                sustained = false;
            }
        } else if (m.isAllNotesOrSoundOff()) {
            sustained = false;
            heldNotes.clear();
            // Returns at once, so later messages in the same sample are not scanned.
            return closed;
        }
    }
    return result;
}

} // namespace vemo
