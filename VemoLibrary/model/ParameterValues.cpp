/*
 * Converts numeric parameter values between the published 0...1 domain and their real range
 * through a scaling curve, and turns values into display, typed and state texts and back. Display
 * text unnormalises the published value, rescales it for its unit and passes it to the shared
 * number formatters with a suffix. Typed text is split into number and suffix, brought into the
 * unit's own scale and normalised. State text stores the real value as shortest float digits and
 * reads it back strictly. List parameters go by item index: display and state texts give the item
 * title, and typed text matches titles.
 */
#include "VemoLibrary/model/ParameterValues.h"

#include "VemoLibrary/model/NumberFormatter.h"
#include "VemoLibrary/model/TextConstants.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace vemo {

namespace {

// A curve outside this accepted raw range makes normalizeValue give 0 and unnormalizeValue give
// the minimum, so neither reaches curvedValue with it.
bool isKnownCurve(ParameterScalingCurve curve) {
    const auto raw = static_cast<int64_t>(curve);
    return raw >= 0 && raw <= 8;
}

// Stepped curves skip curvedValue and map linearly after rounding to a whole number.
bool isStepped(ParameterScalingCurve curve) {
    return curve == ParameterScalingCurve::linearIntegerSteps ||
           curve == ParameterScalingCurve::stepped;
}

bool equalsIgnoringCase(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

/// The index a list value stands for, or none when it is not a number.
std::optional<qsizetype> listIndex(AUValue value) {
    // A NaN or infinite value names no item, so the title comes out empty.
    if (!std::isfinite(value)) return std::nullopt;
    // Truncation toward zero: 2.9 selects item 2, and -0.5 selects item 0.
    return static_cast<qsizetype>(std::trunc(value));
}

QString itemTitle(const AUParameter& parameter, AUValue value) {
    const auto index = listIndex(value);
    // An index for which valueString gives none yields an empty title.
    return index ? parameter.valueString(*index).value_or(QString()) : QString();
}

const QString hertzSuffix = QStringLiteral("Hz");
const QString kilohertzSuffix = QStringLiteral("kHz");
const QString degreeSuffix = QStringLiteral("\u00BA");
const QString percentSuffix = QStringLiteral("%");

} // namespace

float normalizeValue(float value, ParameterScalingCurve curve, float min, float max) {
    if (!isKnownCurve(curve)) return 0.0f;
    // The upper bound is max(min, max) because std::clamp needs lo ≤ hi; with min 5 and max 3
    // every value clamps to 5.
    float x = std::isnan(value) ? min : std::clamp(value, min, std::max(min, max));
    float normalized;
    if (isStepped(curve)) {
        // std::round takes halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
        x = std::round(x);
        // Example: min -12, max 12, value 3.4 rounds to 3, giving (3 + 12) / 24 = 0.625. When min
        // equals max this divides 0 by 0, and the finiteness check turns the result into 0.
        normalized = (x - min) / (max - min);
    } else {
        const float low = curvedValue(curve, min);
        // The result is the value's share of the curved distance from min to max, so a non-linear
        // curve spreads the range unevenly over 0...1.
        normalized = (curvedValue(curve, x) - low) / (curvedValue(curve, max) - low);
    }
    // A NaN or infinity from an empty range or a curve blowing up comes out as 0 rather than
    // spreading into the published value.
    return std::isfinite(normalized) ? normalized : 0.0f;
}

float unnormalizeValue(float normalized, ParameterScalingCurve curve, float min, float max) {
    if (!isKnownCurve(curve)) return min;
    const float n = std::isnan(normalized) ? 0.0f : std::clamp(normalized, 0.0f, 1.0f);
    float value;
    if (isStepped(curve)) {
        // Example: min 0, max 7, normalised 0.5 gives 3.5, which rounds to 4.
        value = std::round(min + n * (max - min));
    } else {
        const float low = curvedValue(curve, min);
        // This inverts normalizeValue: it interpolates in the curved domain, then maps back
        // through uncurvedValue.
        value = uncurvedValue(curve, low + n * (curvedValue(curve, max) - low));
    }
    return std::isfinite(value) ? value : min;
}

QString formatParameterNumber(double value, bool isInteger, bool isSigned) {
    if (isInteger && isSigned) return signedIntegerString(value);
    if (isInteger) return integerFormatter().string(value);
    if (isSigned) return signedDecimalString(value);
    return decimalString(value);
}

QString parameterValueString(const AUParameter& parameter, std::optional<AUValue> value,
                             ParameterScalingCurve curve, float min, float max,
                             ParameterUnit unit) {
    // With no value given, the parameter's current value is used. Either way it is a normalised
    // value, turned back into the real range here.
    const float v = unnormalizeValue(value.value_or(parameter.value()), curve, min, max);
    const double wide = v;
    const double infinity = std::numeric_limits<double>::infinity();
    bool isInteger = false;
    // A range that reaches below zero picks the signed formatters, so positive values show a sign
    // as well.
    bool isSigned = min < 0;
    double number = wide;
    QString suffix;
    switch (unit) {
    case ParameterUnit::cents:
        isInteger = true;
        suffix = QStringLiteral("c");
        break;
    case ParameterUnit::decibels:
        suffix = QStringLiteral("dB");
        break;
    case ParameterUnit::decimal:
        break;
    case ParameterUnit::decimalWithInfinity:
        // Only a real value exactly equal to max reads as infinity; anything just below it shows
        // as a number.
        if (v == max) number = infinity;
        break;
    case ParameterUnit::hertz:
        // Example: 2500 Hz shows as 2.5 kHz, while 999 stays in Hz.
        if (v < 1000.0f) {
            suffix = hertzSuffix;
        } else {
            number = wide / 1000.0;
            suffix = kilohertzSuffix;
        }
        break;
    case ParameterUnit::integer:
        isInteger = true;
        break;
    case ParameterUnit::integerWithPlus:
        isInteger = true;
        isSigned = true;
        break;
    case ParameterUnit::oscillatorPhase:
        // Returns before any suffix or formatting, so "Free" carries no unit.
        if (v == 1.0f) return QStringLiteral("Free");
        number = wide * 360.0;
        suffix = degreeSuffix;
        break;
    case ParameterUnit::percent:
        number = wide * 100.0;
        suffix = percentSuffix;
        break;
    case ParameterUnit::multiplier:
        suffix = QStringLiteral("x");
        break;
    case ParameterUnit::phase:
        number = wide * 360.0;
        suffix = degreeSuffix;
        break;
    case ParameterUnit::ratio:
        if (v > max) number = infinity;
        suffix = TextConstants::hairSpace + QStringLiteral(":") + TextConstants::hairSpace +
                 QStringLiteral("1");
        break;
    case ParameterUnit::seconds:
        // Example: 0.25 s shows as 250 ms, while 1.0 and above stays in seconds.
        if (v < 1.0f) {
            number = wide * 1000.0;
            suffix = QStringLiteral("ms");
        } else {
            suffix = QStringLiteral("s");
        }
        break;
    case ParameterUnit::semitones:
        isInteger = true;
        suffix = QStringLiteral("s");
        break;
    case ParameterUnit::semitonesDecimal:
        suffix = QStringLiteral("s");
        break;
    case ParameterUnit::syncOffset:
        // A tolerance is used because v is a float widened to double, and float 2/3 differs from
        // double 2/3 by about 1e-8. An exact comparison would never match.
        if (std::fabs(wide - 0.6666666666666666) < 0.000001) return QStringLiteral("Triplet");
        if (std::fabs(wide - 1.5) < 0.000001) return QStringLiteral("Dotted");
        number = wide * 100.0;
        suffix = percentSuffix;
        break;
    }
    const QString text = formatParameterNumber(number, isInteger, isSigned);
    // Units with no suffix (decimal, integer, decimalWithInfinity) get the bare number and no
    // trailing hair space.
    return suffix.isEmpty() ? text : text + TextConstants::hairSpace + suffix;
}

QString listValueString(const AUParameter& parameter, std::optional<AUValue> value) {
    return itemTitle(parameter, value.value_or(parameter.value()));
}

SplitValueText splitValueText(const QString& text) {
    static const QString numberCharacters = QStringLiteral("-+0123456789.,");
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    while (end < trimmed.size() && numberCharacters.contains(trimmed[end])) ++end;
    SplitValueText split;
    split.number = trimmed.left(end);
    split.number.replace(QLatin1Char(','), QLatin1Char('.'));
    // Text made only of number characters leaves the suffix empty (none), not an empty string.
    if (end < trimmed.size()) split.suffix = trimmed.mid(end).trimmed();
    return split;
}

double typedValueInUnit(double number, ParameterUnit unit, const std::optional<QString>& suffix) {
    const auto suffixIs = [&](const char* text) {
        return suffix && equalsIgnoringCase(*suffix, QLatin1String(text));
    };
    switch (unit) {
    case ParameterUnit::hertz:
        // "k" alone also counts as kilo, case ignored: "2.5k" becomes 2500.
        return suffixIs("khz") || suffixIs("k") ? number * 1000.0 : number;
    case ParameterUnit::seconds:
        // "ms", or no suffix at all, divides by 1000: "250" becomes 0.25 and "2 s" becomes 2.
        return suffixIs("s") ? number : number / 1000.0;
    case ParameterUnit::oscillatorPhase:
        // Degrees of 360 or more give 0, and smaller values give a fraction of a turn: 90 becomes
        // 0.25.
        return number >= 360.0 ? 0.0 : number / 360.0;
    case ParameterUnit::phase:
        return number / 360.0;
    case ParameterUnit::percent:
    case ParameterUnit::syncOffset:
        return number / 100.0;
    default:
        return number;
    }
}

AUValue numericValue(const QString& text, ParameterScalingCurve curve, float min, float max,
                     ParameterUnit unit, AUValue defaultValue) {
    const QString trimmed = text.trimmed();
    double number;
    std::optional<QString> suffix;
    if (equalsIgnoringCase(trimmed, QStringLiteral("Triplet"))) {
        // The named values are entered as percentages, so percent and syncOffset units divide them
        // to 2/3 and 1.5. Other units take the number as it stands.
        number = 66.66666666666667;
    } else if (equalsIgnoringCase(trimmed, QStringLiteral("Dotted"))) {
        number = 150.0;
    } else {
        const SplitValueText split = splitValueText(trimmed);
        const auto parsed = decimalParserFormatter().number(split.number);
        // An unparseable number returns the default as given, already in the published domain,
        // without passing through normalizeValue.
        if (!parsed) return defaultValue;
        number = *parsed;
        suffix = split.suffix;
    }
    // normalizeValue clamps the number, so typed values outside the range land on its nearest end.
    return normalizeValue(static_cast<float>(typedValueInUnit(number, unit, suffix)), curve, min,
                          max);
}

AUValue listValue(const QString& text, const AUParameter& parameter, AUValue defaultValue) {
    const QString typed = text.trimmed();
    QString withSharps = typed;
    // Both the typed text and its sharp-sign form are tried, so "C#3" matches the title "C♯3".
    withSharps.replace(QLatin1Char('#'), QChar(0x266F));
    const QStringList items = parameter.valueStrings().value_or(QStringList());
    for (qsizetype i = 0; i < items.size(); ++i)
        if (equalsIgnoringCase(items[i], typed) || equalsIgnoringCase(items[i], withSharps))
            return static_cast<AUValue>(i);
    return defaultValue;
}

QString floatStateText(float value) {
    std::array<char, 64> buffer{};
    char* const first = buffer.data();
    char* const last = first + buffer.size();
    const float magnitude = std::fabs(value);
    // Fixed notation covers zero and 1e-4 ≤ |x| < 2^24. Smaller or larger magnitudes use an
    // exponent, and to_chars with no precision gives the shortest digits that read back exactly.
    const bool fixed = magnitude == 0.0f || (magnitude >= 1e-4f && magnitude < 16777216.0f);
    if (!std::isfinite(value)) {
        if (std::isnan(value)) return QStringLiteral("nan");
        return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    }
    char* end = std::to_chars(first, last, value,
                              fixed ? std::chars_format::fixed : std::chars_format::scientific)
                    .ptr;
    QString text = QString::fromLatin1(first, end - first);
    // Fixed to_chars writes 3.0f as "3", so ".0" is added to give "3.0". Exponent forms such as
    // "1e-05" are left as they are.
    if (fixed && !text.contains(QLatin1Char('.'))) text += QStringLiteral(".0");
    return text;
}

std::optional<float> floatFromStateText(QStringView text) {
    QByteArray bytes = text.toUtf8();
    if (bytes.startsWith('+')) {
        bytes.remove(0, 1);
        // std::from_chars rejects a leading "+", so one is removed here. A second sign is refused
        // because "+-1" would otherwise parse as -1.
        if (bytes.startsWith('-') || bytes.startsWith('+')) return std::nullopt;
    }
    if (bytes.isEmpty()) return std::nullopt;
    float value = 0.0f;
    const char* const end = bytes.constData() + bytes.size();
    const auto [stop, error] =
        std::from_chars(bytes.constData(), end, value, std::chars_format::general);
    // Requiring stop == end rejects trailing text such as "1.5x". Out-of-range input reports an
    // error and also gives none, and chars_format::general excludes hexadecimal.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

QString numericStateText(const AUParameter& parameter, ParameterScalingCurve curve, float min,
                         float max) {
    // The real value in range units is stored, not the normalised one, so a preset keeps its
    // meaning if the curve or range changes.
    return floatStateText(unnormalizeValue(parameter.value(), curve, min, max));
}

void setNumericStateText(AUParameter& parameter, const QString& text, ParameterScalingCurve curve,
                         float min, float max) {
    // Unreadable text leaves the parameter untouched, and a readable one is clamped to the range
    // by normalizeValue.
    if (const auto value = floatFromStateText(text))
        parameter.setValue(normalizeValue(*value, curve, min, max));
}

QString listStateText(const AUParameter& parameter) {
    return itemTitle(parameter, parameter.value());
}

void setListStateText(AUParameter& parameter, const QString& text) {
    const QStringList items = parameter.valueStrings().value_or(QStringList());
    // The match is exact and case-sensitive, unlike listValue, and does not map "#" to a sharp
    // sign.
    const qsizetype index = items.indexOf(text);
    if (index >= 0) parameter.setValue(static_cast<AUValue>(index));
}

} // namespace vemo
