#pragma once

#include <QMap>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <cstdint>
#include <optional>

// Typed reads of the values of a preset document or full state. A document arrives as a
// QVariantMap, from JSON (every number a double) or from a host (int, uint, qlonglong,
// double; maps or hashes): each reader accepts exactly what a JSON document could hold for
// its kind, and nothing that would only convert to it.
namespace vemo::documentvalues {

/// A text; a number is not one.
std::optional<QString> stringValue(const QVariant& value);

/// A number with an integral value within the 64-bit range (13.0 counts; 13.5, "13" and true
/// do not).
std::optional<int64_t> integerValue(const QVariant& value);

/// An object with text keys (a map or a hash).
std::optional<QVariantMap> dictionaryValue(const QVariant& value);

/// An array (a list of values or a list of texts).
std::optional<QVariantList> arrayValue(const QVariant& value);

/// An object whose every value is a text.
std::optional<QMap<QString, QString>> textDictionaryValue(const QVariant& value);

} // namespace vemo::documentvalues
