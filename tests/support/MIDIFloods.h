#pragma once

// Floods of MIDI in one frame, more than a sample's vector holds, each of which ends with every
// note it started released: after any of them no voice may sound.

#include "core/engine/MIDIMessage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

namespace vemo::test {

using ShortMessage = std::array<uint8_t, 3>;

struct MIDIFlood {
    const char* what;
    /// Played a while before the flood (notes that sound when it comes).
    std::vector<ShortMessage> before;
    /// All at one frame.
    std::vector<ShortMessage> flood;
};

inline void PrintTo(const MIDIFlood& flood, std::ostream* out) {
    *out << flood.what;
}

/// Note i of a flood: 80 notes a channel from note 24, channels 0 to 7 for 640 notes.
inline ShortMessage floodNoteOn(int i) {
    return {uint8_t(0x90 | (i / 80 % 16)), uint8_t(24 + i % 80), 100};
}
inline ShortMessage floodNoteOff(int i) {
    return {uint8_t(0x80 | (i / 80 % 16)), uint8_t(24 + i % 80), 0};
}

/// The notes sounding after a stream of messages, per channel, the pedal holding note-offs as
/// an Instrument lane holds them (from CC64 64 on).
class SoundingNotes {
public:
    void play(const MIDIMessage& m) {
        const int c = m.channel();
        if (m.isNoteOn()) {
            sounding.insert({c, m.data1});
            held.erase({c, m.data1});
        } else if (m.isNoteOff()) {
            if (!sounding.contains({c, m.data1})) return;
            if (pedal[c])
                held.insert({c, m.data1});
            else
                sounding.erase({c, m.data1});
        } else if (m.isControlChange(64)) {
            pedal[c] = m.data2 >= 64;
            if (!pedal[c])
                endWhere([&](const Note& n) { return n.first == c && held.contains(n); });
        } else if (m.isAllNotesOrSoundOff()) {
            pedal[c] = false;
            endWhere([&](const Note& n) { return n.first == c; });
        }
    }
    using Note = std::pair<int, int>;
    std::set<Note> sounding;

private:
    template <class Ends> void endWhere(Ends ends) {
        std::erase_if(sounding, ends);
        std::erase_if(held, ends);
    }
    std::set<Note> held;
    std::array<bool, 16> pedal{};
};

inline std::vector<MIDIFlood> midiFloods() {
    constexpr int notes = 600;
    constexpr int channels = (notes + 79) / 80;
    std::vector<MIDIFlood> floods;

    MIDIFlood onsThenOffs{"600 note-ons then their 600 note-offs", {}, {}};
    for (int i = 0; i < notes; ++i) onsThenOffs.flood.push_back(floodNoteOn(i));
    for (int i = 0; i < notes; ++i) onsThenOffs.flood.push_back(floodNoteOff(i));
    floods.push_back(onsThenOffs);

    MIDIFlood interleaved{"note-ons and note-offs interleaved, four held at a time", {}, {}};
    for (int i = 0; i < notes + 4; ++i) {
        if (i < notes) interleaved.flood.push_back(floodNoteOn(i));
        // Every other release is a note-on of velocity 0.
        if (i >= 4) {
            ShortMessage off = floodNoteOff(i - 4);
            if (i % 2 == 0) off = {uint8_t(0x90 | (off[0] & 0x0F)), off[1], 0};
            interleaved.flood.push_back(off);
        }
    }
    floods.push_back(interleaved);

    MIDIFlood pedal{"sustain down, 600 notes played and released, sustain up", {}, {}};
    for (int c = 0; c < channels; ++c) pedal.flood.push_back({uint8_t(0xB0 | c), 64, 127});
    pedal.flood.insert(pedal.flood.end(), onsThenOffs.flood.begin(), onsThenOffs.flood.end());
    for (int c = 0; c < channels; ++c) pedal.flood.push_back({uint8_t(0xB0 | c), 64, 0});
    floods.push_back(pedal);

    MIDIFlood allNotesOff{"600 note-ons then All Notes Off on their channels", {}, {}};
    for (int i = 0; i < notes; ++i) allNotesOff.flood.push_back(floodNoteOn(i));
    for (int c = 0; c < channels; ++c) allNotesOff.flood.push_back({uint8_t(0xB0 | c), 123, 0});
    floods.push_back(allNotesOff);

    // Releases alone overflow: the notes that sound are released last, after 600 note-offs of
    // notes that do not (104 to 127, on channels 8 to 15).
    MIDIFlood releases{"four notes held, then 600 other note-offs and theirs", {}, {}};
    for (int i = 0; i < notes; ++i)
        releases.flood.push_back({uint8_t(0x80 | (8 + i / 24 % 8)), uint8_t(104 + i % 24), 0});
    for (int n = 0; n < 4; ++n) {
        releases.before.push_back({0x90, uint8_t(60 + 3 * n), 90});
        releases.flood.push_back({0x80, uint8_t(60 + 3 * n), 0});
    }
    floods.push_back(releases);
    return floods;
}

} // namespace vemo::test
