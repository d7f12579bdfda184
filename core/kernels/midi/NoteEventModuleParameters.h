#pragma once

#include <cstddef>
#include <cstdint>

namespace vemo {

enum class NoteEventModuleParameter : std::size_t { on, event, note, channel, velocity, count };

/// The Note Event editor's record.
struct NoteEventModuleData {
    int32_t note = -1; ///< the sounding note, -1 when none sounds
};

} // namespace vemo
