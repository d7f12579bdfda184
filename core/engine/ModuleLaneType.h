#pragma once

#include <cstdint>

namespace vemo {

/// Kind of lane, shared by the engine and the model.
enum class ModuleLaneType : int64_t {
    audio = 0,      ///< stereo audio in, stereo audio out, one voice
    instrument = 1, ///< MIDI in, stereo audio out, the preset's polyphony
    midi = 2,       ///< MIDI in, MIDI out, one voice
};

} // namespace vemo
