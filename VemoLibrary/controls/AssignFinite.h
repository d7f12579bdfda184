#pragma once

#include <cmath>

namespace vemo {

/// Stores a finite value that differs from the field's; says whether it did. For setters of
/// measures where a value that is not a number must never reach the drawing.
inline bool assignFinite(double& field, double value) {
    if (value == field || !std::isfinite(value)) return false;
    field = value;
    return true;
}

} // namespace vemo
