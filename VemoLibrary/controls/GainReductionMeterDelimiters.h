#pragma once

#include <vector>

namespace vemo {

/// Where the delimiter lines cross a gain reduction meter's track: `count` lines cutting
/// `length` into count + 1 equal parts, measured from the track's start. A count below 1, or a
/// length that is not finite and positive, gives none.
std::vector<double> gainReductionMeterDelimiters(double length, int count);

} // namespace vemo
