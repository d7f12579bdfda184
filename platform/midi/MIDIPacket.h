#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vemo {

/// One packet of received MIDI: a time stamp (not used) and at most 256 bytes of data, which
/// may hold several messages.
struct MIDIPacket {
    static constexpr std::size_t maximumLength = 256;

    uint64_t timeStamp = 0;
    /// Bytes used in `data`; a larger count is read as 256.
    uint16_t length = 0;
    std::array<uint8_t, maximumLength> data{};
};

} // namespace vemo
