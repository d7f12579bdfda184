/*
 * Holds a module's user-facing identity and editor state and converts it to and from the
 * dictionary a preset saves. makeNew picks a free name among same-type modules. stateDictionary
 * writes the saved form, and fromStateDictionary reads it back, rejecting a missing type,
 * identifier or name and cutting an oversized "extra" to empty. Setters emit their signal only on
 * an actual change. The extra setters and setCachedState emit on every call.
 */
#include "VemoLibrary/model/ModuleInfo.h"

#include "VemoLibrary/model/Logger.h"
#include "VemoLibrary/model/TextUtilities.h"
#include "VemoLibrary/model/VariantValues.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace vemo {

namespace {
// These keys are shared by the writer and the reader, so a saved dictionary always reads back
// under the same names.
const QString typeKey = QStringLiteral("type");
const QString identifierKey = QStringLiteral("identifier");
const QString displayNameKey = QStringLiteral("displayName");
const QString isExpandedKey = QStringLiteral("isExpanded");
const QString extraKey = QStringLiteral("extra");

/// The levels of containers in a value (a text or number 0, an empty dictionary 1), counted no
/// further than `limit` + 1, so that any nesting is measured without deep recursion.
int nestingDepth(const QVariant& value, int limit) {
    // A spent budget stops the descent, so the recursion is never more than limit + 1 calls deep,
    // whatever the input.
    if (limit < 0) return 0;
    // Returns one more than the deepest child. An empty container has depth 1, and {a: {b: 1}}
    // traces 0 for the number, 1 for the inner map and 2 for the outer map.
    const auto deepest = [limit](const auto& values) {
        int depth = 0;
        for (const QVariant& element : values) {
            depth = std::max(depth, nestingDepth(element, limit - 1));
            // Once one child has used up its budget, this container already counts past limit, and
            // further elements cannot change the verdict.
            if (depth > limit - 1) break;
        }
        return depth + 1;
    };
    switch (value.typeId()) {
    case QMetaType::QVariantMap:
        return deepest(value.toMap());
    case QMetaType::QVariantHash:
        return deepest(value.toHash());
    case QMetaType::QVariantList:
        return deepest(value.toList());
    // A string list counts as one level because its elements are plain texts.
    case QMetaType::QStringList:
        return 1;
    default:
        return 0;
    }
}

/// The "extra" a module keeps from a saved dictionary: none past the bounds.
QVariantMap boundedExtra(const QVariantMap& extra, const QString& identifier) {
    // An empty map needs neither check and is returned as is.
    if (extra.isEmpty()) return extra;
    // The depth check runs first, so the JSON conversion below only ever walks values at most 64
    // levels deep.
    if (nestingDepth(extra, ModuleInfo::maximumExtraDepth) > ModuleInfo::maximumExtraDepth) {
        qCWarning(Logger::modules)
            << "Dropped the extra state of module" << identifier << "nested deeper than"
            << ModuleInfo::maximumExtraDepth << "levels";
        return {};
    }
    // The size is the byte length of the compact UTF-8 JSON. For example, {"a":1} measures 7
    // bytes.
    const qsizetype bytes =
        QJsonDocument(QJsonObject::fromVariantMap(extra)).toJson(QJsonDocument::Compact).size();
    if (bytes > ModuleInfo::maximumExtraBytes) {
        qCWarning(Logger::modules) << "Dropped the extra state of module" << identifier << "of"
                                   << bytes << "bytes, more than" << ModuleInfo::maximumExtraBytes;
        return {};
    }
    return extra;
}
} // namespace

ModuleInfo::ModuleInfo(ModuleType type, QString identifier, QString displayName, bool isExpanded,
                       QVariantMap extra, QObject* parent)
    : QObject(parent), moduleType(type), moduleIdentifier(std::move(identifier)),
      name(std::move(displayName)), expanded(isExpanded), extraState(std::move(extra)) {}

std::shared_ptr<ModuleInfo> ModuleInfo::makeNew(ModuleType type,
                                                const std::vector<const ModuleInfo*>& existing) {
    // Only modules of the same type can block a name, even if a module of another type has been
    // renamed to this one. Null entries are skipped.
    std::vector<const ModuleInfo*> sameType;
    for (const ModuleInfo* info : existing)
        if (info != nullptr && info->type() == type) sameType.push_back(info);

    // The type's raw name, for example "Simple LFO", becomes the display name, and its identifier
    // form, for example SimpleLFO, becomes the identifier.
    const QString baseName = rawValue(type);
    const QString baseIdentifier = identifierForm(baseName);
    QString identifier = baseIdentifier;
    QString displayName = baseName;
    // A candidate is taken if either its identifier or its display name matches an existing
    // module. A module renamed to "Simple LFO 2" therefore pushes the next new module to 3.
    const auto isTaken = [&] {
        return std::any_of(sameType.begin(), sameType.end(), [&](const ModuleInfo* info) {
            return info->identifier() == identifier || info->displayName() == displayName;
        });
    };
    // Numbering starts at 2: the first module carries the type's own name, never a "1".
    for (int n = 2; isTaken(); ++n) {
        // With "Simple LFO" and "Simple LFO 2" present, n = 2 is taken and n = 3 yields "Simple
        // LFO 3" and SimpleLFO-3.
        identifier = baseIdentifier + QLatin1Char('-') + QString::number(n);
        displayName = baseName + QLatin1Char(' ') + QString::number(n);
    }
    return std::make_shared<ModuleInfo>(type, identifier, displayName);
}

QVariantMap ModuleInfo::stateDictionary() const {
    // The type is saved in identifier form. fromStateDictionary turns it back with
    // insertingSpacesBetweenWords before looking it up.
    QVariantMap dictionary{
        {typeKey, identifierForm(rawValue(moduleType))},
        {identifierKey, moduleIdentifier},
        {displayNameKey, name},
        {isExpandedKey, expanded},
    };
    // "extra" is omitted when empty. A reader that finds no "extra" gets an empty map, so an empty
    // "extra" round-trips the same way.
    if (!extraState.isEmpty()) dictionary.insert(extraKey, extraState);
    return dictionary;
}

std::shared_ptr<ModuleInfo> ModuleInfo::fromStateDictionary(const QVariantMap& dictionary) {
    // Any missing or non-text required field returns null rather than a partly filled module.
    if (dictionary.isEmpty()) return nullptr;
    const auto typeText = stringValue(dictionary.value(typeKey));
    if (!typeText) return nullptr;
    const auto type = vemo::moduleType(insertingSpacesBetweenWords(*typeText));
    if (!type) return nullptr;
    const auto identifier = stringValue(dictionary.value(identifierKey));
    if (!identifier) return nullptr;
    const auto displayName = stringValue(dictionary.value(displayNameKey));
    if (!displayName) return nullptr;
    const bool isExpanded = boolValue(dictionary.value(isExpandedKey)).value_or(true);
    // An "extra" that is absent or not a dictionary reads as empty. A dictionary within bounds is
    // kept, and one beyond them is replaced by an empty map.
    const QVariantMap extra = boundedExtra(
        dictionaryValue(dictionary.value(extraKey)).value_or(QVariantMap{}), *identifier);

    // Key paths join identifiers with ".": such an identifier still loads, but its parameters
    // may be mistaken for another module's when a preset is read.
    if (identifier->contains(QLatin1Char('.')))
        qCDebug(Logger::modules) << "Module identifier contains \".\":" << *identifier;
    return std::make_shared<ModuleInfo>(*type, *identifier, *displayName, isExpanded, extra);
}

void ModuleInfo::setDisplayName(const QString& displayName) {
    // Setting the current name again emits nothing, so repeated writes do not re-trigger bindings.
    if (name == displayName) return;
    name = displayName;
    Q_EMIT displayNameChanged();
}

void ModuleInfo::setExpanded(bool isExpanded) {
    if (expanded == isExpanded) return;
    expanded = isExpanded;
    Q_EMIT isExpandedChanged();
}

void ModuleInfo::setGestureActive(bool isGestureActive) {
    if (gestureActive == isGestureActive) return;
    gestureActive = isGestureActive;
    Q_EMIT isGestureActiveChanged();
}

void ModuleInfo::setRenaming(bool isRenaming) {
    if (renaming == isRenaming) return;
    renaming = isRenaming;
    Q_EMIT isRenamingChanged();
}

double ModuleInfo::doubleExtra(const QString& key) const {
    // A stored 0 is returned as 0. Only a missing entry or a non-number falls back to 1.0.
    return numberValue(extraState.value(key)).value_or(1.0);
}

std::optional<QString> ModuleInfo::stringExtra(const QString& key) const {
    return stringValue(extraState.value(key));
}

void ModuleInfo::setExtra(const std::optional<QString>& value, const QString& key) {
    replaceExtra(key, value ? std::optional<QVariant>(*value) : std::nullopt);
}

void ModuleInfo::setExtra(std::optional<double> value, const QString& key) {
    replaceExtra(key, value ? std::optional<QVariant>(*value) : std::nullopt);
}

void ModuleInfo::replaceExtra(const QString& key, const std::optional<QVariant>& value) {
    if (value)
        extraState.insert(key, *value);
    else
        extraState.remove(key);
    // Emits even when a removed key was absent or an inserted value was already there.
    Q_EMIT extraChanged();
}

void ModuleInfo::setCachedState(std::any state) {
    // Always emits, because std::any values cannot be compared to detect an unchanged state.
    cache = std::move(state);
    Q_EMIT cachedStateChanged();
}

} // namespace vemo
