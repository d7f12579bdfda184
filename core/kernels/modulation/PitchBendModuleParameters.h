#pragma once

#include <cstddef>

namespace vemo {

enum class PitchBendModuleParameter : std::size_t { on, upRange, downRange, count };

/// The bend the Pitch Bend editor shows.
struct PitchBendModuleData {
    double displayValue;    ///< semitones
    double normalizedValue; ///< fraction of the range in force, -1...1
};

} // namespace vemo
