#pragma once

#include "core/engine/VemoMath.h"

namespace vemo {

/// A second-order filter section on a stereo pair (lane 0 left, lane 1 right), direct form I:
/// y = b0 x + b1 x1 + b2 x2 - a1 y1 - a2 y2. Starts as a pass-through.
struct StereoBiquad {
    double2 process(double2 x) {
        const double2 y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
    void clear() { x1 = x2 = y1 = y2 = double2{}; }

    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    double2 x1 = {}, x2 = {}, y1 = {}, y2 = {}; ///< previous inputs and outputs
};

} // namespace vemo
