#pragma once

#include <cstdint>

namespace vemo {

/// One note the Note Chance kernel judged: let through or blocked.
struct NoteChanceHistoryItem {
    enum class State { blocked, passed };

    State state = State::passed;
    /// MIDI note number, 0 ... 127.
    int32_t note = 0;

    friend bool operator==(const NoteChanceHistoryItem&, const NoteChanceHistoryItem&) = default;
};

} // namespace vemo
