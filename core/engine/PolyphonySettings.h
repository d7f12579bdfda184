#pragma once

#include <cstdint>

namespace vemo {

/// Whether a new note first returns to the voice that last held the same note number.
enum class PolyphonySameNoteRule : int32_t {
    reuse = 0,          ///< "Reuse Voice"
    followPriority = 1, ///< "Follow Priority"
};

/// Which voice a new note takes when the same-note rule does not decide.
enum class PolyphonyPriorityRule : int32_t {
    newest = 0,
    oldest = 1,
    lowest = 2,
    highest = 3,
};

/// Voice allocation of the Instrument lanes; the engine starts at {1, reuse, newest}.
struct PolyphonySettings {
    int64_t polyphony = 1; ///< 1, 2, 4 or 8 voices
    PolyphonySameNoteRule sameNoteRule = PolyphonySameNoteRule::reuse;
    PolyphonyPriorityRule priorityRule = PolyphonyPriorityRule::newest;

    friend bool operator==(const PolyphonySettings&, const PolyphonySettings&) = default;
};

/// Whether a voice count is one the engine runs (1, 2, 4 or 8).
inline bool isSupportedVoiceCount(int64_t count) {
    return count == 1 || count == 2 || count == 4 || count == 8;
}

} // namespace vemo
