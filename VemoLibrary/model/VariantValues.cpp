/*
 * Reads typed values out of QVariants from loaded dictionaries, and accepts only the variant kinds
 * that match each target type instead of relying on QVariant's permissive conversions. The integer
 * and number readers take every numeric kind but never a Bool or a string. The dictionary and
 * array readers also turn a hash into a map and a string list into a variant list.
 * textDictionaryValue is built on dictionaryValue and stringValue. Each reader returns nullopt,
 * not a converted default, when the kind does not fit.
 */
#include "VemoLibrary/model/VariantValues.h"

#include <QStringList>

#include <cmath>

namespace vemo {

std::optional<QString> stringValue(const QVariant& value) {
    // Comparing typeId rather than asking QVariant to convert is what keeps a number or a Bool
    // from reading as text, since toString would happily convert them.
    if (value.typeId() != QMetaType::QString) return std::nullopt;
    return value.toString();
}

std::optional<bool> boolValue(const QVariant& value) {
    if (value.typeId() != QMetaType::Bool) return std::nullopt;
    return value.toBool();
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
    case QMetaType::UShort:
        return static_cast<int64_t>(value.toULongLong());
    // A qulonglong above INT64_MAX has no int64_t value, so it reads as none instead of wrapping
    // to a negative number; 2^63 is the first such value.
    case QMetaType::ULongLong: {
        const qulonglong n = value.toULongLong();
        if (n > static_cast<qulonglong>(INT64_MAX)) return std::nullopt;
        return static_cast<int64_t>(n);
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        // For example, 13.0 passes every test and yields 13, 13.5 fails the trunc comparison, and
        // NaN or an infinity fails isfinite.
        const double d = value.toDouble();
        // 2^63 itself is out of range; every double below it converts exactly.
        if (!std::isfinite(d) || d != std::trunc(d) || d < -9223372036854775808.0 ||
            d >= 9223372036854775808.0)
            return std::nullopt;
        return static_cast<int64_t>(d);
    }
    default:
        return std::nullopt;
    }
}

std::optional<double> numberValue(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        // Every numeric kind becomes a double, so a 64-bit integer above 2^53 can lose its low
        // bits here.
        return value.toDouble();
    default:
        return std::nullopt;
    }
}

std::optional<QVariantMap> dictionaryValue(const QVariant& value) {
    if (value.typeId() == QMetaType::QVariantMap) return value.toMap();
    // The hash is copied into a map so that callers see one type; the keys then come out in QMap's
    // sorted order, not in hash order.
    if (value.typeId() == QMetaType::QVariantHash) {
        const QVariantHash hash = value.toHash();
        QVariantMap map;
        for (auto it = hash.begin(); it != hash.end(); ++it) map.insert(it.key(), it.value());
        return map;
    }
    return std::nullopt;
}

std::optional<QVariantList> arrayValue(const QVariant& value) {
    if (value.typeId() == QMetaType::QVariantList) return value.toList();
    if (value.typeId() == QMetaType::QStringList) {
        QVariantList list;
        for (const QString& s : value.toStringList()) list.append(s);
        return list;
    }
    return std::nullopt;
}

std::optional<QMap<QString, QString>> textDictionaryValue(const QVariant& value) {
    const auto dictionary = dictionaryValue(value);
    if (!dictionary) return std::nullopt;
    QMap<QString, QString> texts;
    for (auto it = dictionary->begin(); it != dictionary->end(); ++it) {
        const auto text = stringValue(it.value());
        // One non-text value makes the whole result none rather than skipping that entry; an empty
        // dictionary yields an empty map.
        if (!text) return std::nullopt;
        texts.insert(it.key(), *text);
    }
    return texts;
}

} // namespace vemo
