#pragma once

#include <cstdint>

namespace vemo {

enum class LaneRoutingType : int64_t {
    off = 0,
    external = 1, ///< a host audio bus or MIDI cable
    bus = 2,      ///< one of the four internal buses
};

/// A lane's input or output: off, an external bus or cable, or an internal bus.
struct LaneRouting {
    LaneRoutingType type = LaneRoutingType::off;
    int64_t index = 0; ///< external bus or cable number, or internal bus number

    friend bool operator==(const LaneRouting&, const LaneRouting&) = default;
};

} // namespace vemo
