#pragma once

namespace vemo {

/// Whether a delay's Sync item is "Free" (item 0): the delay then runs on its Time parameter,
/// otherwise on the Offset from the chosen tempo division.
constexpr bool isFreeSync(int syncIndex) {
    return syncIndex == 0;
}

} // namespace vemo
