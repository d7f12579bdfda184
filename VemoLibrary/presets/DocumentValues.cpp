/*
 * Reads typed values out of a document's QVariants by checking the stored type id rather than
 * asking QVariant to convert. Each reader returns none on a mismatch, and the text-dictionary
 * reader builds on the dictionary and string readers, failing as a whole if any value fails.
 */
#include "VemoLibrary/presets/DocumentValues.h"

#include <cmath>

namespace vemo::documentvalues {

std::optional<QString> stringValue(const QVariant& value) {
    // A number or Boolean that QVariant could turn into text is still refused.
    if (value.typeId() != QMetaType::QString) return std::nullopt;
    return value.toString();
}

std::optional<int64_t> integerValue(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return value.toLongLong();
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort: {
        const qulonglong number = value.toULongLong();
        // An unsigned value above the signed 64-bit range, such as 2^63, is refused instead of
        // wrapping to a negative number.
        if (number > static_cast<qulonglong>(INT64_MAX)) return std::nullopt;
        return static_cast<int64_t>(number);
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        // 2^63 itself is out of range; every double below it converts exactly.
        if (!std::isfinite(number) || std::trunc(number) != number || number < -0x1p63 ||
            number >= 0x1p63)
            return std::nullopt;
        return static_cast<int64_t>(number);
    }
    default:
        return std::nullopt;
    }
}

std::optional<QVariantMap> dictionaryValue(const QVariant& value) {
    if (value.typeId() == QMetaType::QVariantMap) return value.toMap();
    // A hash is copied into a map, which orders its entries by key.
    if (value.typeId() == QMetaType::QVariantHash) {
        const QVariantHash hash = value.toHash();
        QVariantMap map;
        for (auto it = hash.begin(); it != hash.end(); ++it) map.insert(it.key(), *it);
        return map;
    }
    return std::nullopt;
}

std::optional<QVariantList> arrayValue(const QVariant& value) {
    // A QStringList is accepted, and toList turns each of its texts into a QVariant element.
    if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList)
        return value.toList();
    return std::nullopt;
}

std::optional<QMap<QString, QString>> textDictionaryValue(const QVariant& value) {
    const auto dictionary = dictionaryValue(value);
    if (!dictionary) return std::nullopt;
    QMap<QString, QString> texts;
    for (auto it = dictionary->begin(); it != dictionary->end(); ++it) {
        const auto text = stringValue(*it);
        // One non-text value rejects the whole dictionary; an empty dictionary gives an empty map.
        if (!text) return std::nullopt;
        texts.insert(it.key(), *text);
    }
    return texts;
}

} // namespace vemo::documentvalues
