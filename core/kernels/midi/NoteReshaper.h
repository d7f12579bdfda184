#pragma once

#include "core/engine/MIDIMessage.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vemo {

/// The shared MIDI step of the kernels that replace each played note by notes of their own
/// (Chord, Scale, Note Range). For every played note still held it keeps the note-offs of
/// exactly what was sent in its place, so a release ends those notes whatever the settings did
/// meanwhile. Releases match the oldest held entry by note number alone, consume the played
/// release and leave as note-offs (0x80, velocity 64) on the channel of the note-on.
///
/// Render thread only. Both lists are reserved ahead and only grow past `heldReserve` notes.
template <std::size_t Rows> class NoteReshaper {
public:
    /// The note-off owed for one note sent in place of a played note.
    struct Release {
        uint8_t status = 0; ///< 0x80 with the channel of the played note-on
        uint8_t note = 0;
        uint8_t velocity = 64;
        bool active = false; ///< false: nothing was sent, the release is only consumed
    };
    using ReleaseSet = std::array<Release, Rows>;

    static constexpr std::size_t heldReserve = 32;

    NoteReshaper() {
        // The copy takes a whole lane vector, so it gets the lane vector's room.
        input.reserve(midiVectorReserve);
        heldNotes.reserve(heldReserve);
        releases.reserve(heldReserve);
    }

    /// One enabled sample. `onNoteOn(m, midi, set)` appends what it sends for the note-on m
    /// to midi and marks the matching entries of set; every other message keeps its place.
    template <class OnNoteOn> void process(MIDIMessageVector& midi, OnNoteOn&& onNoteOn) {
        input.assign(midi.begin(), midi.end());
        midi.clear();
        for (const MIDIMessage& m : input) {
            if (m.isNoteOff()) {
                if (!release(m.data1, midi)) midi.push_back(m);
            } else if (m.isNoteOn()) {
                ReleaseSet set{};
                onNoteOn(m, midi, set);
                heldNotes.push_back(m.data1);
                releases.push_back(set);
            } else {
                if (m.isAllNotesOrSoundOff()) flush(midi);
                midi.push_back(m);
            }
        }
    }

    /// Appends the note-offs of every held note, oldest first, and forgets them all.
    void flush(MIDIMessageVector& midi) {
        for (const ReleaseSet& set : releases) appendNoteOffs(set, midi);
        clear();
    }

    /// Forgets every held note without sending anything.
    void clear() {
        heldNotes.clear();
        releases.clear();
    }

    /// The note-off owed for a note sent on the channel of `noteOn`.
    static Release releaseFor(const MIDIMessage& noteOn, uint8_t sentNote) {
        return {static_cast<uint8_t>(0x80 | noteOn.channel()), sentNote, 64, true};
    }

private:
    bool release(uint8_t playedNote, MIDIMessageVector& midi) {
        for (std::size_t i = 0; i < heldNotes.size(); ++i) {
            if (heldNotes[i] != playedNote) continue;
            appendNoteOffs(releases[i], midi);
            heldNotes.erase(heldNotes.begin() + static_cast<std::ptrdiff_t>(i));
            releases.erase(releases.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
        return false;
    }

    static void appendNoteOffs(const ReleaseSet& set, MIDIMessageVector& midi) {
        for (const Release& r : set)
            if (r.active) midi.push_back(MIDIMessage{r.status, r.note, r.velocity});
    }

    MIDIMessageVector input;
    std::vector<uint8_t> heldNotes; ///< played note numbers, oldest first
    std::vector<ReleaseSet> releases;
};

/// The reshaper of kernels that send at most one note per played note: `target(note)` is the
/// note to send, or a negative value to drop the note-on (its release is still consumed).
template <class Target>
void processMappedNotes(NoteReshaper<1>& reshaper, MIDIMessageVector& midi, Target&& target) {
    reshaper.process(
        midi, [&](const MIDIMessage& m, MIDIMessageVector& out, NoteReshaper<1>::ReleaseSet& set) {
            const int t = target(static_cast<int>(m.data1));
            if (t < 0 || t > 127) return;
            const auto sent = static_cast<uint8_t>(t);
            out.push_back(MIDIMessage{m.status, sent, m.data2});
            set[0] = NoteReshaper<1>::releaseFor(m, sent);
        });
}

} // namespace vemo
