/*
 * Encodes a module address to and from its {"rawValue": n} JSON form, and prints it in upper-case
 * hexadecimal.
 */
#include "VemoLibrary/model/ModuleAddress.h"

#include <QJsonValue>

#include <cmath>

namespace vemo {

namespace {
const QString rawValueKey = QStringLiteral("rawValue");
} // namespace

QJsonObject ModuleAddress::toJson() const {
    return QJsonObject{{rawValueKey, static_cast<qint64>(rawValue)}};
}

std::optional<ModuleAddress> ModuleAddress::fromJson(const QJsonObject& object) {
    const QJsonValue value = object.value(rawValueKey);
    if (!value.isDouble()) return std::nullopt;
    const double n = value.toDouble();
    // JSON numbers arrive as doubles. For example, 3.5 fails the trunc test, 0 fails the lower
    // bound, and 4294967296 exceeds 2^32 − 1, so each gives none.
    if (n != std::trunc(n) || n < 1.0 || n > 4294967295.0) return std::nullopt;
    return ModuleAddress{static_cast<int64_t>(n)};
}

QString ModuleAddress::debugDescription() const {
    return QString::number(rawValue, 16).toUpper();
}

} // namespace vemo
