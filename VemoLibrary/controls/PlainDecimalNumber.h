#pragma once

#include <QStringView>

#include <optional>

namespace vemo {

/// The whole text as a plain decimal number in the C locale: an optional "-", digits with at
/// most one ".", no exponent, nothing before or after (no blank, no unit). None otherwise, and
/// for a number too large to be finite.
std::optional<double> plainDecimalNumber(QStringView text);

} // namespace vemo
