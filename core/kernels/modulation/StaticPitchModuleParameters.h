#pragma once

#include <cstddef>
#include <cstdint>

namespace vemo {

enum class FixedPitchModuleParameter : std::size_t { on, mode, note, frequency, count };
enum class FixedPitchModuleParameterModeItem : int32_t { note, frequency, count };
enum class RelativePitchModuleParameter : std::size_t { on, semitones, cents, count };
enum class PitchRatioModuleParameter : std::size_t { on, numerator, denominator, count };

/// The ratio the Pitch Ratio editor shows: the current voice's whole numerator and denominator.
struct PitchRatioModuleData {
    int32_t numerator;
    int32_t denominator;
};

} // namespace vemo
