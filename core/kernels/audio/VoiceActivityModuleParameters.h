#pragma once

#include <cstddef>
#include <cstdint>

namespace vemo {

enum class VoiceActivityModuleParameter : std::size_t { on, count };

/// A voice start or release, as the editor lists it.
struct VoiceActivityModuleInfoMetadata {
    uint8_t voice = 0; ///< 0...7
    uint8_t noteNumber = 0;
    /// Start: the note-on velocity (positive). Release: minus the release velocity (0 or less).
    int8_t velocity = 0;
};

} // namespace vemo
