#pragma once

#include "platform/midi/MIDISequence.h"

#include <cstdint>
#include <vector>

namespace vemo {

/// Ticks per quarter note of the files we write.
inline constexpr int standardMIDIFileTicksPerQuarter = 480;
/// The largest tick a four-byte variable-length delta can reach.
inline constexpr int64_t standardMIDIFileMaximumTick = 0x0FFFFFFF;

/// The bytes of a Standard MIDI File of format 1 with two tracks: the tempo track (one Set
/// Tempo at tick 0 per tempo, in order) and the capture track (each channel message at
/// round(beat × 480), stably sorted by tick, with its real length and no running status). Ticks
/// below 0 or not finite become 0; larger than a delta can carry, the largest. Messages with a
/// status below 0x80, a data byte of 0x80 or more, or a system status are left out, as are tempos
/// that are not positive and finite. Each track ends with End of Track right after its last
/// event.
std::vector<uint8_t> standardMIDIFileData(const MIDISequence& sequence);

} // namespace vemo
