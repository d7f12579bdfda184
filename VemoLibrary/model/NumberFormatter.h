#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace vemo {

/// Our number formatter: rounds half to even (on the exact binary value), never groups digits
/// and never writes an exponent. Only the decimal separator comes from the current locale,
/// unless the formatter fixes its own. Zero of either sign is written without a sign;
/// infinities as "∞" behind the sign; NaN as "NaN".
class NumberFormatter {
public:
    /// Fraction digits: at least minimumFractionDigits, at most maximumFractionDigits (trailing
    /// zeros beyond the minimum dropped). With significantDigits set, exactly that many
    /// significant digits instead, zeros filling a whole number's places ("1230", "100000").
    int minimumFractionDigits = 0;
    int maximumFractionDigits = 0;
    std::optional<int> significantDigits;
    /// Before positive numbers; none writes nothing.
    QString positivePrefix;
    /// Before negative numbers; none means the locale's minus sign.
    std::optional<QString> negativePrefix;
    QString positiveInfinitySymbol = QStringLiteral("\u221E");
    /// None means the locale's.
    std::optional<QString> decimalSeparator;

    /// The text of a number.
    QString string(double value) const;
    /// The number a text stands for: surrounding white space, an optional "+" or "-", digits
    /// with at most one decimal separator (digits on at least one side). None otherwise.
    std::optional<double> number(QStringView text) const;
};

/// Whole numbers, no sign before positive ones.
const NumberFormatter& integerFormatter();
/// Whole numbers with "+" and "−" (U+2212).
const NumberFormatter& signedIntegerFormatter();
/// Exactly two fraction digits.
const NumberFormatter& twoDecimalsFormatter();
const NumberFormatter& signedTwoDecimalsFormatter();
/// Exactly three significant digits.
const NumberFormatter& threeSignificantDigitsFormatter();
const NumberFormatter& signedThreeSignificantDigitsFormatter();
/// Reads (and writes, up to three fraction digits) decimal numbers with "." whatever the
/// locale.
const NumberFormatter& decimalParserFormatter();

/// A copy with "+" before positive and "−" (U+2212) before negative numbers.
NumberFormatter makeSignedCopy(const NumberFormatter& formatter);

/// Whole number with sign; zero of either sign reads "0".
QString signedIntegerString(double value);
/// Below 1 in magnitude two fraction digits, else three significant digits, with sign; zero of
/// either sign reads "0.00".
QString signedDecimalString(double value);
/// Below 1 in magnitude two fraction digits, else three significant digits.
QString decimalString(double value);

} // namespace vemo
