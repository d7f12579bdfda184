#pragma once

#include <concepts>

namespace vemo {

/// A record that tells where a module stands on its curve: x and y in the graph's own units.
template <class Data>
concept FunctionGraphIndicatorData = requires(const Data& data) {
    { data.x } -> std::convertible_to<double>;
    { data.y } -> std::convertible_to<double>;
};

} // namespace vemo
