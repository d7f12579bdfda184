/*
 * Implements NumberFormatter's conversion in both directions and the shared formatter instances
 * built on it. string handles NaN, the sign prefix and infinity first. It then asks digits for the
 * magnitude written with "." and swaps in the configured or locale separator. number reverses this
 * for plain decimal text. Each accessor builds its formatter once on first use; the signed ones
 * are copies of their unsigned base made by makeSignedCopy. The three string helpers choose among
 * these formatters by zero and magnitude.
 */
#include "VemoLibrary/model/NumberFormatter.h"

#include "VemoLibrary/model/TextConstants.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace vemo {

namespace {

/// |value| with the formatter's digits, "." as separator. value is finite.
std::string digits(const NumberFormatter& f, double magnitude) {
    std::array<char, 400> buffer{}; // holds DBL_MAX in fixed notation
    if (f.significantDigits) {
        // Scientific form with precision sig − 1 yields exactly sig mantissa digits; for example,
        // 1234.5 with 3 digits gives "1.23e+03".
        const int sig = std::clamp(*f.significantDigits, 1, 17);
        const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                       std::chars_format::scientific, sig - 1)
                             .ptr;
        const std::string text(buffer.data(), end);
        // The dot is stripped from the mantissa ("1.23" becomes "123"), and atoi reads the
        // exponent after "e", so "+03" gives 3 and "-02" gives −2.
        const auto e = text.find('e');
        std::string mantissa;
        for (char c : text.substr(0, e))
            if (c != '.') mantissa += c;
        const int exponent = std::atoi(text.c_str() + e + 1);
        // If the exponent is at least sig − 1, the number is whole and zeros pad it: "123" with
        // exponent 3 gives "1230".
        if (exponent >= sig - 1) return mantissa + std::string(exponent - (sig - 1), '0');
        // If the point falls inside the mantissa, "123" with exponent 1 gives "12.3"; zero,
        // written "0.00e+00" with 3 digits, ends up "0.00" here.
        if (exponent >= 0)
            return mantissa.substr(0, exponent + 1) + "." + mantissa.substr(exponent + 1);
        // A negative exponent adds leading zeros: "123" with exponent −2 gives "0.0123".
        return "0." + std::string(-exponent - 1, '0') + mantissa;
    }
    // In fixed mode the maximum is clamped to 0 ... 20 and the minimum to 0 ... maximum, so a
    // minimum above the maximum is cut down to it.
    const int fraction = std::clamp(f.maximumFractionDigits, 0, 20);
    const int minimumFraction = std::clamp(f.minimumFractionDigits, 0, fraction);
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                   std::chars_format::fixed, fraction)
                         .ptr;
    std::string text(buffer.data(), end);
    // Only zeros beyond the minimum are trimmed. With a maximum of 3 and a minimum of 0, 2.500
    // gives "2.5" and 2.000 gives "2"; the dot goes only when every fraction digit went.
    if (fraction > minimumFraction) {
        const int removable = fraction - minimumFraction;
        int removed = 0;
        while (removed < removable && text.back() == '0') {
            text.pop_back();
            ++removed;
        }
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

} // namespace

QString NumberFormatter::string(double value) const {
    // NaN is checked first so it never gets a prefix.
    if (std::isnan(value)) return QStringLiteral("NaN");
    QString prefix;
    // Zero of either sign is neither above nor below 0, so it gets no prefix; −0.0 reads "0"
    // because the magnitude is formatted.
    if (value > 0) prefix = positivePrefix;
    if (value < 0) prefix = negativePrefix.value_or(QLocale().negativeSign());
    if (std::isinf(value)) return prefix + positiveInfinitySymbol;
    QString text = QString::fromStdString(digits(*this, std::fabs(value)));
    // digits always writes a single "." and never groups, so this one replacement is the only
    // locale-dependent step.
    text.replace(QLatin1Char('.'), decimalSeparator.value_or(QLocale().decimalPoint()));
    return prefix + text;
}

std::optional<double> NumberFormatter::number(QStringView text) const {
    // Only one leading sign is accepted, then digits and at most one separator. A second sign,
    // grouping characters or an exponent fail. With separator ",", " -1,5 " becomes "1.5" and then
    // −1.5.
    text = text.trimmed();
    const QString separator = decimalSeparator.value_or(QLocale().decimalPoint());
    std::string plain;
    bool negative = false;
    if (text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-'))) {
        negative = text.front() == QLatin1Char('-');
        text = text.mid(1);
    }
    bool seenSeparator = false;
    bool seenDigit = false;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            plain += static_cast<char>(c.unicode());
            seenDigit = true;
            ++i;
        } else if (!seenSeparator && !separator.isEmpty() && text.mid(i).startsWith(separator)) {
            plain += '.';
            seenSeparator = true;
            i += separator.size();
        } else {
            return std::nullopt;
        }
    }
    // Text that is only a sign or only a separator fails here.
    if (!seenDigit) return std::nullopt;
    double value = 0.0;
    // The rebuilt text always uses ".", so from_chars reads it regardless of locale. A value
    // outside double's range, or any character left unread, fails.
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error != std::errc() || end != plain.data() + plain.size()) return std::nullopt;
    // The sign is applied after parsing, so "-0" gives −0.0.
    return negative ? -value : value;
}

NumberFormatter makeSignedCopy(const NumberFormatter& formatter) {
    NumberFormatter copy = formatter;
    // Only the prefixes change; the digit and separator settings are copied from the base
    // formatter.
    copy.positivePrefix = TextConstants::plusSign;
    copy.negativePrefix = TextConstants::minusSign;
    return copy;
}

const NumberFormatter& integerFormatter() {
    static const NumberFormatter formatter;
    return formatter;
}

const NumberFormatter& signedIntegerFormatter() {
    static const NumberFormatter formatter = makeSignedCopy(integerFormatter());
    return formatter;
}

const NumberFormatter& twoDecimalsFormatter() {
    static const NumberFormatter formatter = [] {
        NumberFormatter f;
        f.minimumFractionDigits = 2;
        f.maximumFractionDigits = 2;
        return f;
    }();
    return formatter;
}

const NumberFormatter& signedTwoDecimalsFormatter() {
    static const NumberFormatter formatter = makeSignedCopy(twoDecimalsFormatter());
    return formatter;
}

const NumberFormatter& threeSignificantDigitsFormatter() {
    static const NumberFormatter formatter = [] {
        NumberFormatter f;
        f.significantDigits = 3;
        return f;
    }();
    return formatter;
}

const NumberFormatter& signedThreeSignificantDigitsFormatter() {
    static const NumberFormatter formatter = makeSignedCopy(threeSignificantDigitsFormatter());
    return formatter;
}

const NumberFormatter& decimalParserFormatter() {
    static const NumberFormatter formatter = [] {
        NumberFormatter f;
        f.maximumFractionDigits = 3;
        // A fixed "." makes this formatter read and write the same text in every locale.
        f.decimalSeparator = QStringLiteral(".");
        return f;
    }();
    return formatter;
}

QString signedIntegerString(double value) {
    // Only exact zero takes this branch. A value like 0.3 goes on and reads "+0", because the sign
    // comes from the unrounded value.
    if (value == 0.0) return integerFormatter().string(0.0);
    return signedIntegerFormatter().string(value);
}

QString signedDecimalString(double value) {
    if (value == 0.0) return twoDecimalsFormatter().string(0.0);
    // For example, 0.456 gives "+0.46", 12.345 gives "+12.3", and −1234 gives the minus prefix
    // followed by "1230".
    if (std::fabs(value) < 1.0) return signedTwoDecimalsFormatter().string(value);
    return signedThreeSignificantDigitsFormatter().string(value);
}

QString decimalString(double value) {
    // For example, 0.5 gives "0.50" and 1234 gives "1230"; 0.999 rounds to "1.00" in the
    // two-decimal branch.
    if (std::fabs(value) < 1.0) return twoDecimalsFormatter().string(value);
    return threeSignificantDigitsFormatter().string(value);
}

} // namespace vemo
