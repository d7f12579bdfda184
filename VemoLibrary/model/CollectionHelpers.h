#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

namespace vemo {

/// generator(0) ... generator(count - 1), called in that order; none for a count of 0 or less.
template <class Generator>
auto makeArray(std::ptrdiff_t count, Generator generator)
    -> std::vector<std::invoke_result_t<Generator, std::ptrdiff_t>> {
    std::vector<std::invoke_result_t<Generator, std::ptrdiff_t>> array;
    if (count > 0) array.reserve(static_cast<std::size_t>(count));
    for (std::ptrdiff_t i = 0; i < count; ++i) array.push_back(generator(i));
    return array;
}

/// A copy of the map with every pair whose key it does not hold yet added; on a repeated key
/// the value already there stays. Used for tables keyed by parameter enumerations.
template <class Map, class Pairs> Map merging(const Map& map, const Pairs& pairs) {
    Map merged = map;
    for (const auto& [key, value] : pairs) merged.try_emplace(key, value);
    return merged;
}

} // namespace vemo
