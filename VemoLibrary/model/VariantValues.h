#pragma once

#include <QMap>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <cstdint>
#include <optional>

namespace vemo {

// Typed reads of the values in a saved dictionary. Documents arrive as QVariantMaps, from JSON
// (every number a double) or from code (int, uint, qlonglong, double): each reader accepts exactly
// the kinds a JSON document could hold for its type and nothing the type would only convert to.

/// The text of a string value; none for anything else (a number is not a text).
std::optional<QString> stringValue(const QVariant& value);

/// A Boolean value; none for anything else (0 and 1 are numbers, not Booleans).
std::optional<bool> boolValue(const QVariant& value);

/// Any numeric value that is a whole number within the 64-bit range (13.0 counts as 13; 13.5,
/// "13" and true do not).
std::optional<int64_t> integerValue(const QVariant& value);

/// Any numeric value (not a Boolean, not a text).
std::optional<double> numberValue(const QVariant& value);

/// A dictionary with text keys (a map or a hash).
std::optional<QVariantMap> dictionaryValue(const QVariant& value);

/// An array (a list of values or a list of texts).
std::optional<QVariantList> arrayValue(const QVariant& value);

/// A dictionary whose every value is a text.
std::optional<QMap<QString, QString>> textDictionaryValue(const QVariant& value);

} // namespace vemo
