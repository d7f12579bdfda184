#pragma once

// Small pieces shared by the MIDI kernels that place notes on the beat grid (Arpeggiator,
// Euclid, Strummer, Note Echo, Note Length).

#include "core/engine/MIDIMessage.h"
#include "core/engine/ModuleKernel.h"

#include <cmath>
#include <cstdint>

namespace vemo {

/// Window in beats (1/3840, a 960-tick sixteenth) within which a grid time counts as reached.
/// Steps start in the first sample whose phase lies in [0, beatEpsilon]; gates end once the
/// phase is closer than this to the gate length.
inline constexpr double beatEpsilon = 1.0 / 3840.0;

/// Room the kernels' own message lists reserve: the notes a player can hold at once.
inline constexpr std::size_t heldNoteReserve = 32;

/// The note-off a kernel sends itself for a note-on: channel of the note-on, velocity 64.
inline MIDIMessage releaseFor(uint8_t status, uint8_t note) {
    return MIDIMessage{static_cast<uint8_t>(0x80 | (status & 0x0F)), note, 64};
}

/// A sync list index "Free", "1/128" ... "1/1" (1 ... 8) and its multiplier in beats:
/// "1/128" is 1/32 beat, "1/8" half a beat, "1/1" four beats.
inline double syncedBeats(int32_t syncIndex, double multiplier) {
    return std::ldexp(1.0, syncIndex - 8) * 4.0 * multiplier;
}

/// A free time in seconds at a tempo, in beats.
inline double secondsToBeats(double seconds, double tempo) {
    return seconds * (1.0 / 60.0) * tempo;
}

/// The lane MIDI of this sample moves into `input` (whose reserve it fits), leaving `midi` empty
/// for the kernel's output.
inline void takeInput(MIDIMessageVector& midi, MIDIMessageVector& input) {
    input.assign(midi.begin(), midi.end());
    midi.clear();
}

/// Hands the sample's input to a note-holding kernel in order: note-offs (velocity-0 note-ons
/// too) and note-ons to their handlers; All Sound Off and All Notes Off end the kernel's notes
/// first and then pass on; everything else, deleted messages included, passes unchanged.
template <class NoteOff, class NoteOn, class Flush>
void routeNotes(const MIDIMessageVector& input, MIDIMessageVector& midi, NoteOff&& noteOff,
                NoteOn&& noteOn, Flush&& flush) {
    for (const MIDIMessage& m : input) {
        if (m.isNoteOff()) {
            noteOff(m);
        } else if (m.isNoteOn()) {
            noteOn(m);
        } else if (m.isAllNotesOrSoundOff()) {
            flush();
            midi.push_back(m);
        } else {
            midi.push_back(m);
        }
    }
}

/// Reads the engine's tempo; true when it differs from the one read at the previous sample.
inline bool tempoChanged(ModuleKernel& kernel) {
    const double now = kernel.currentTempo();
    const bool changed = now != kernel.lastTempo;
    kernel.lastTempo = now;
    return changed;
}

/// The farthest beat position from the start at which the grid still places notes on their
/// samples: 2^30 beats (17 years at 120 BPM), where a double's step is 2^-22 beat, already a
/// sizeable part of one sample's advance at high rates. Farther out, and a grid length times the
/// position may overflow.
inline constexpr double maximumGridBeat = 1073741824.0;

/// A beat position the grid arithmetic can work with: one that is not finite, or lies beyond
/// maximumGridBeat either way, counts as 0.
inline double finiteBeat(double beat) {
    return std::fabs(beat) <= maximumGridBeat ? beat : 0.0;
}

} // namespace vemo
