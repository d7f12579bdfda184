#pragma once

#include <cstddef>
#include <cstdint>

namespace vemo {

enum class MIDISourceModuleParameter : std::size_t { on, input, gain, bias, smooth, count };

/// Items of the Input list; item = list index = the kernel's Input value. Items from
/// `firstControlChange` on are control changes 0 to 127.
enum class MIDISourceModuleParameterInputItem : int32_t {
    velocity,
    releaseVelocity,
    keyTrack,
    pitchBend,
    aftertouch,
    polyAftertouch,
    noteGate,
    randomOnNoteOn,
    firstControlChange,
    count = firstControlChange + 128
};

/// Display record 0 of the MIDI Source: the shaping curve's slope and threshold.
struct MIDISourceModuleGraphData {
    double s;
    double t;
};

/// Display record 1 of the MIDI Source: the latest curve input (0...1) and its curve output.
struct MIDISourceModuleGraphIndicatorData {
    double x;
    double y;
};

} // namespace vemo
