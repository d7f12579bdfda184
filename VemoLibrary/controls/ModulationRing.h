#pragma once

namespace vemo {

/// How a bipolar intensity dial shows a normalised value v (0.5 is zero intensity, 1 full
/// positive, 0 full negative) and the modulation m that currently moves it: the intensity's
/// magnitude on the side of its sign, and the stretch between it and the modulated intensity.
/// The part of the modulated intensity that crosses zero shows on the other side.
struct ModulationRing {
    /// |2v − 1|: the value ring's trim.
    double magnitude = 0.0;
    /// +1 for v ≥ 0.5 (drawn on the right half), −1 below (on the left half).
    double side = 1.0;
    /// The modulated intensity measured on the intensity's side.
    double modulated = 0.0;
    /// The modulation arc on the intensity's side, from `low` to `high` (not clamped).
    double low = 0.0;
    double high = 0.0;
    /// The modulation arc on the other side, from 0 to `over`.
    double over = 0.0;

    static ModulationRing of(double value, double modulation);
};

} // namespace vemo
