#pragma once

#include "VemoLibrary/model/ParameterUnit.h"
#include "core/engine/ParameterScalingCurve.h"
#include "platform/audiounit/model/AUParameter.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace vemo {

// A numeric parameter publishes its value normalised to 0...1 and reaches its range through its
// scaling curve; a list parameter publishes an item index. These are the conversions and the
// three texts of a value: the display text, the typed text and the state text that presets
// store. All scaling is in single precision, as the engine's parameter records are.

/// A real value to 0...1: clamped to the range (NaN becomes the minimum) and mapped through the
/// curve. Stepped curves round the value to a whole number first (halves away from zero). An
/// unknown curve or an empty range gives 0.
float normalizeValue(float value, ParameterScalingCurve curve, float min, float max);
/// 0...1 back to the range (the normalised value clamped, NaN read as 0); stepped curves give
/// whole numbers. An unknown curve or an empty range gives the minimum.
float unnormalizeValue(float normalized, ParameterScalingCurve curve, float min, float max);

/// The display text of a numeric parameter's value (its current value when none is given):
/// number, hair space, unit.
QString parameterValueString(const AUParameter& parameter, std::optional<AUValue> value,
                             ParameterScalingCurve curve, float min, float max, ParameterUnit unit);
/// The item title of a list parameter's value; empty outside the list.
QString listValueString(const AUParameter& parameter, std::optional<AUValue> value);

/// Typed text to a normalised value; text without a readable number gives the default.
AUValue numericValue(const QString& text, ParameterScalingCurve curve, float min, float max,
                     ParameterUnit unit, AUValue defaultValue);
/// Typed text to the index of the first item title it names (case ignored, "#" read as "♯");
/// the default when none.
AUValue listValue(const QString& text, const AUParameter& parameter, AUValue defaultValue);

/// The stored text of a numeric parameter's value: the real value's shortest float digits.
QString numericStateText(const AUParameter& parameter, ParameterScalingCurve curve, float min,
                         float max);
/// Sets the parameter from a stored text; an unreadable text leaves it unchanged.
void setNumericStateText(AUParameter& parameter, const QString& text, ParameterScalingCurve curve,
                         float min, float max);
/// The item title of the current index; empty outside the list.
QString listStateText(const AUParameter& parameter);
/// Selects the first item whose title equals the text exactly; no match leaves it unchanged.
void setListStateText(AUParameter& parameter, const QString& text);

/// One of the shared formatters, by whether the number is whole and whether it takes a sign.
QString formatParameterNumber(double value, bool isInteger, bool isSigned);

/// Typed text split into its number part ("," read as ".") and its unit suffix.
struct SplitValueText {
    QString number;
    std::optional<QString> suffix;
};
SplitValueText splitValueText(const QString& text);

/// A typed number in the unit's own scale: "1.5 kHz" → 1500, a bare number of seconds is in
/// milliseconds, phases in degrees, percentages in hundredths.
double typedValueInUnit(double number, ParameterUnit unit, const std::optional<QString>& suffix);

/// The shortest text that reads back as the same float: fixed notation for
/// 1e-4 ≤ |x| < 2^24 with ".0" after a whole number, else an exponent ("1e-05"); "inf", "nan".
QString floatStateText(float value);
/// The whole text as a float in the C locale; a leading "+", "inf" and "nan" are read,
/// surrounding blanks, trailing characters and hexadecimal numbers are not.
std::optional<float> floatFromStateText(QStringView text);

} // namespace vemo
