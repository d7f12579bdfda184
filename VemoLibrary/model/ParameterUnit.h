#pragma once

namespace vemo {

/// How a numeric parameter's value reads as text; the published value is always the
/// normalised number.
enum class ParameterUnit {
    cents,
    decibels,
    decimal,
    decimalWithInfinity, ///< the maximum reads "∞"
    hertz,
    integer,
    integerWithPlus,
    oscillatorPhase, ///< 1 reads "Free"
    percent,
    multiplier,
    phase,
    ratio, ///< "4.00 : 1"; above the maximum "∞"
    seconds,
    semitones,
    semitonesDecimal,
    syncOffset, ///< a percentage, 2/3 reads "Triplet" and 1.5 "Dotted"
};

} // namespace vemo
