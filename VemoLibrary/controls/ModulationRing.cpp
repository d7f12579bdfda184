/*
 * Turns a bipolar dial's normalised value and its modulation into the arcs drawn on the dial's
 * side and across zero.
 */
#include "VemoLibrary/controls/ModulationRing.h"

#include <algorithm>
#include <cmath>

namespace vemo {

ModulationRing ModulationRing::of(double value, double modulation) {
    // A value that is not finite falls back to zero intensity, and a modulation that is not finite
    // to none.
    if (!std::isfinite(value)) value = 0.5;
    if (!std::isfinite(modulation)) modulation = 0.0;
    ModulationRing ring;
    if (value < 0.5) {
        // On the negative side, modulation is subtracted. For example, v=0.25 and m=0.1 give
        // magnitude 0.5 and modulated 0.3.
        ring.magnitude = 1.0 - 2.0 * value;
        ring.modulated = ring.magnitude - 2.0 * modulation;
        ring.side = -1.0;
    } else {
        ring.magnitude = 2.0 * value - 1.0;
        ring.modulated = ring.magnitude + 2.0 * modulation;
        ring.side = 1.0;
    }
    ring.low = std::min(ring.magnitude, ring.modulated);
    ring.high = std::max(ring.magnitude, ring.modulated);
    // For example, v=0.75 and m=−0.5 give magnitude 0.5, modulated −0.5, low −0.5 and over 0.5.
    ring.over = ring.low < 0.0 ? -ring.low : 0.0;
    return ring;
}

} // namespace vemo
