#pragma once

#include <cstddef>
#include <cstdint>

namespace vemo {

enum class MIDILoggerModuleParameter : std::size_t { on, count };

/// One logged message and the beat at which it passed.
struct MIDILoggerModuleData {
    uint8_t overflow = 0; ///< 1: messages were dropped just before this one
    double beat = 0.0;
    uint8_t status = 0;
    uint8_t data1 = 0;
    uint8_t data2 = 0;
};

} // namespace vemo
