#include "VemoLibrary/controls/GainReductionMeterDelimiters.h"

#include <cmath>

namespace vemo {

std::vector<double> gainReductionMeterDelimiters(double length, int count) {
    std::vector<double> offsets;
    if (count < 1 || !std::isfinite(length) || length <= 0.0) return offsets;
    // Counted, not stepped until the length: rounding can neither add nor drop a line.
    const double spacing = length / (static_cast<double>(count) + 1.0);
    offsets.reserve(static_cast<std::size_t>(count));
    for (int k = 1; k <= count; ++k) offsets.push_back(k * spacing);
    return offsets;
}

} // namespace vemo
