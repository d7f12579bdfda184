/*
 * Converts each preset group to and from a list of texts, and that list is the group's stored
 * setting value, its hash input and, through operator<, its order. The words "Custom", "Factory"
 * and "User" are shared by the encoding and the decoding, so changing one changes how stored
 * selections read back. fromRawValue accepts only the shapes rawValue produces, and a stored value
 * in any other shape gives none.
 */
#include "VemoLibrary/presets/PresetGroup.h"

#include <QHashFunctions>

namespace vemo {

namespace {
const QString customWord = QStringLiteral("Custom");
const QString factoryWord = QStringLiteral("Factory");
const QString userWord = QStringLiteral("User");
} // namespace

QString PresetGroup::displayName() const {
    return isUser() ? userWord : groupName;
}

QStringList PresetGroup::rawValue() const {
    switch (groupKind) {
    case Kind::custom:
        return {customWord, groupName};
    case Kind::factory:
        return {factoryWord, groupName};
    case Kind::user:
        break;
    }
    return {userWord};
}

std::optional<PresetGroup> PresetGroup::fromRawValue(const QStringList& rawValue) {
    // Only the exact one-item list is User. For example, ["Factory", "Pads"] gives
    // factory("Pads"), while ["Factory"] and ["User", "Pads"] both give none.
    if (rawValue == QStringList{userWord}) return user();
    if (rawValue.size() != 2) return std::nullopt;
    if (rawValue[0] == customWord) return custom(rawValue[1]);
    if (rawValue[0] == factoryWord) return factory(rawValue[1]);
    return std::nullopt;
}

size_t qHash(const PresetGroup& group, size_t seed) {
    const QStringList raw = group.rawValue();
    // The count goes in first. Equal groups have equal raw values, so they always hash alike, as
    // QHash needs with operator==.
    seed = qHashMulti(seed, raw.size());
    for (const QString& text : raw) seed = qHashMulti(seed, text);
    return seed;
}

std::optional<PresetGroup> RawSettingValue<PresetGroup>::fromRawValue(const QVariant& value) {
    // A variant list and a string list are both accepted. Each element must itself hold a string,
    // so a list holding a number is refused and not converted.
    if (value.typeId() != QMetaType::QVariantList && value.typeId() != QMetaType::QStringList)
        return std::nullopt;
    QStringList texts;
    for (const QVariant& item : value.toList()) {
        if (item.typeId() != QMetaType::QString) return std::nullopt;
        texts.append(item.toString());
    }
    return PresetGroup::fromRawValue(texts);
}

} // namespace vemo
