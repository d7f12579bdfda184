/*
 * Samples one sine period as the Degrader would process it under a given record.
 */
#include "VemoLibrary/editors/audio/DegraderGraphFunction.h"

#include "core/engine/ShapingFunctions.h"

#include <cmath>
#include <numbers>

namespace vemo {

double degraderGraphValue(const DegraderModuleData& data, double x) {
    const double e = data.clockStep * 1200.0;
    // With clockStep 0.01, e is 12, so x = 0.3 holds at floor(3.6) / 12 = 0.25.
    const double held = std::floor(e * x) / e;
    const double crushed = CBitCrusher(std::sin(2.0 * std::numbers::pi * held), data.depthInBits);
    const double dry = std::sin(2.0 * std::numbers::pi * x);
    return dry + data.mix * (crushed - dry);
}

} // namespace vemo
