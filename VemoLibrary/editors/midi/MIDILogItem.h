#pragma once

#include "VemoLibrary/editors/midi/ShortMIDIMessage.h"

#include <QString>

#include <optional>

namespace vemo {

/// One line of the MIDI log: an event with its position text and message cells, or an error line
/// standing for events the kernel lost.
struct MIDILogItem {
    /// 1, 2, 3 ... in arrival order; restarts at 1 after a clear.
    int id = 0;
    /// The error text; set only on an error line.
    std::optional<QString> error;
    QString position;
    ShortMIDIMessage::Description description{ShortMIDIMessage(0, 0, 0)};
};

} // namespace vemo
