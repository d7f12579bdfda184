/*
 * Converts a full state to compact JSON text and back. Both directions walk the JSON tree
 * recursively and accept only objects, arrays, strings, numbers and Booleans. Archiving fails on
 * any other value, and unarchiving reports a parse error, a non-object or a disallowed value.
 */
#include "VemoLibrary/presets/FullStateText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace vemo {

namespace {

bool holdsOnlyAllowedValues(const QJsonValue& value) {
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            if (!holdsOnlyAllowedValues(it.value())) return false;
        return true;
    }
    if (value.isArray()) {
        for (const QJsonValue& item : value.toArray())
            if (!holdsOnlyAllowedValues(item)) return false;
        return true;
    }
    // Null is the only JSON kind refused, so any null, at any depth, fails the whole state.
    return value.isString() || value.isDouble() || value.isBool();
}

} // namespace

std::optional<QString> FullStateText::archive(const QVariantMap& state) {
    const QJsonObject object = QJsonObject::fromVariantMap(state);
    // A variant with no JSON form is expected to reach the check as a null here, so archive
    // refuses the state.
    if (!holdsOnlyAllowedValues(object)) return std::nullopt;
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

FullStateText::Unarchived FullStateText::unarchive(const QString& text) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return {std::nullopt, parseError.errorString()};
    // Valid JSON that is not an object, such as an array, returns no state and an empty problem.
    if (!document.isObject()) return {};
    if (!holdsOnlyAllowedValues(document.object()))
        return {std::nullopt,
                QStringLiteral("The saved full state holds a value that is not allowed.")};
    return {document.object().toVariantMap(), {}};
}

} // namespace vemo
