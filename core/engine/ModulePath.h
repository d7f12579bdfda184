#pragma once

#include <cstdint>

namespace vemo {

/// A module slot in the graph, both indices 0-based.
struct ModulePath {
    int64_t lane = 0;
    int64_t position = 0;

    friend bool operator==(const ModulePath&, const ModulePath&) = default;
};

} // namespace vemo
