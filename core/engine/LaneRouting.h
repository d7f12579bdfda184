#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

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

/// The holder a routing names among a router's external holders and internal buses: null for
/// Off; `valid` false (and null) for a routing that names nothing that exists.
template <class T>
T* resolveLaneRouting(const LaneRouting& routing, T* externals, std::size_t externalCount, T* buses,
                      std::size_t busCount, bool& valid) {
    valid = true;
    const int64_t index = routing.index;
    switch (routing.type) {
    case LaneRoutingType::off:
        return nullptr;
    case LaneRoutingType::external:
        if (index >= 0 && index < static_cast<int64_t>(externalCount)) return externals + index;
        break;
    case LaneRoutingType::bus:
        if (index >= 0 && index < static_cast<int64_t>(busCount)) return buses + index;
        break;
    }
    valid = false;
    return nullptr;
}

/// Moves one element of a router's per-lane vector as the lane moves.
template <class T> void moveSlot(std::vector<T>& slots, std::size_t from, std::size_t to) {
    T item = std::move(slots[from]);
    slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(from));
    slots.insert(slots.begin() + static_cast<std::ptrdiff_t>(to), std::move(item));
}

} // namespace vemo
