/*
 * Converts the modulator drag payload to compact JSON and back; decode returns none at the first
 * check that fails, so a partial payload never yields an address.
 */
#include "VemoLibrary/grid/ModulatorInfo.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace vemo {

namespace {
const QString addressKey = QStringLiteral("address");
} // namespace

QByteArray ModulatorInfo::encode() const {
    return QJsonDocument(QJsonObject{{addressKey, address.toJson()}})
        .toJson(QJsonDocument::Compact);
}

std::optional<ModulatorInfo> ModulatorInfo::decode(const QByteArray& data) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    // A failed parse leaves a null document, which also fails the object check, so both cases
    // return none here.
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    const QJsonValue address = document.object().value(addressKey);
    // A missing key gives an undefined value, which fails this check too.
    if (!address.isObject()) return std::nullopt;
    const std::optional<ModuleAddress> moduleAddress = ModuleAddress::fromJson(address.toObject());
    if (!moduleAddress) return std::nullopt;
    return ModulatorInfo{*moduleAddress};
}

QString ModulatorInfo::modulatorInfoType() {
    return QStringLiteral("application/x-com.tovrin.vemo.modulator-info");
}

} // namespace vemo
