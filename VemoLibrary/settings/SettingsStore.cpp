/*
 * Keeps settings as one JSON object in a file, by default in the generic configuration folder.
 * Each object() or set() takes fileMutex and reads the whole file again through readAll(), and
 * set() then writes the whole object back. encode() and decode() translate QVariant values to JSON
 * and back, with each date stored as a single-key object tagged "$date". A file that could not be
 * read is never written over, and one that holds no settings is kept aside when it is replaced.
 */
#include "VemoLibrary/settings/SettingsStore.h"

#include "VemoLibrary/model/FileAccess.h"
#include "VemoLibrary/model/Logger.h"
#include "VemoLibrary/model/TextConstants.h"
#include "VemoLibrary/model/VariantValues.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>

namespace vemo {

namespace {

const QString dateTag = QStringLiteral("$date");

struct SharedStore {
    std::mutex mutex;
    // Tells a store not yet made apart from one made as null when there is no configuration
    // folder, so that lookup is not repeated on every call.
    bool made = false;
    std::shared_ptr<SettingsStore> store;
};

SharedStore& sharedStore() {
    static SharedStore instance;
    return instance;
}

std::shared_ptr<SettingsStore> makeSharedStore() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty()) return nullptr;
    return std::make_shared<SettingsStore>(
        folder + QLatin1Char('/') + TextConstants::appGroupIdentifier + QStringLiteral(".json"));
}

} // namespace

SettingsStore::SettingsStore(QString filePath) : path(std::move(filePath)) {}

std::shared_ptr<SettingsStore> SettingsStore::shared() {
    SharedStore& shared = sharedStore();
    const std::lock_guard lock(shared.mutex);
    if (!shared.made) {
        shared.store = makeSharedStore();
        shared.made = true;
    }
    return shared.store;
}

void SettingsStore::setSharedForTesting(std::shared_ptr<SettingsStore> store) {
    SharedStore& shared = sharedStore();
    const std::lock_guard lock(shared.mutex);
    shared.store = std::move(store);
    // Because made is set too, the given store, even a null one, is never replaced by the default
    // one.
    shared.made = true;
}

QJsonValue SettingsStore::encode(const QVariant& value) {
    // Bools are handled before numberValue() sees them, so they stay JSON bools.
    if (value.typeId() == QMetaType::Bool) return value.toBool();
    if (const auto number = numberValue(value)) return *number;
    if (value.typeId() == QMetaType::QString) return value.toString();
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime date = value.toDateTime();
        // An invalid date encodes as null, and set() treats that as removing the key.
        if (!date.isValid()) return QJsonValue(QJsonValue::Null);
        return QJsonObject{{dateTag, date.toUTC().toString(Qt::ISODateWithMs)}};
    }
    if (value.typeId() == QMetaType::QStringList || value.typeId() == QMetaType::QVariantList) {
        QJsonArray array;
        for (const QVariant& item : value.toList()) array.append(encode(item));
        return array;
    }
    if (value.typeId() == QMetaType::QVariantMap || value.typeId() == QMetaType::QVariantHash) {
        QJsonObject object;
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it) object.insert(it.key(), encode(*it));
        return object;
    }
    // Any other type becomes null, so setting it removes the key instead of storing something that
    // cannot be read back.
    return QJsonValue(QJsonValue::Null);
}

QVariant SettingsStore::decode(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double:
        // Every number comes back as a double, whatever type it was stored from.
        return value.toDouble();
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Array: {
        QVariantList list;
        for (const QJsonValue& item : value.toArray()) list.append(decode(item));
        return list;
    }
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        // Only an object whose single key is "$date", holding a string that parses, becomes a
        // QDateTime. A second key or an unparsable string leaves it an ordinary map.
        if (object.size() == 1 && object.value(dateTag).isString()) {
            QDateTime date = QDateTime::fromString(object.value(dateTag).toString(), Qt::ISODate);
            if (date.isValid()) return date.toUTC();
        }
        QVariantMap map;
        for (auto it = object.begin(); it != object.end(); ++it) map.insert(it.key(), decode(*it));
        return map;
    }
    default:
        // JSON null gives an invalid QVariant, and object() reports that as absent.
        return {};
    }
}

SettingsStore::Contents SettingsStore::readAll() const {
    using State = Contents::State;
    // Bounded, and never a pipe, which would block every reader until someone wrote to it.
    const fileaccess::BoundedRead read = fileaccess::readBoundedFile(path);
    if (read.outcome == fileaccess::ReadOutcome::failed) {
        // The warning is given once for a run of failures, and a successful read allows it again.
        if (!failureReported)
            qCWarning(Logger::files,
                      "The settings file %s could not be read (%s); it is left as it is and read "
                      "again at the next use",
                      qPrintable(path), qPrintable(read.failure));
        failureReported = true;
        // Failed contents are empty: object() finds nothing, and set() refuses to write.
        return {State::failed, {}};
    }
    failureReported = false;
    switch (read.outcome) {
    case fileaccess::ReadOutcome::missing:
        return {State::read, {}};
    case fileaccess::ReadOutcome::read:
        break;
    // Any other outcome of the bounded read counts as a file that holds no settings.
    default:
        return {State::notSettings, {}};
    }
    // An empty or whitespace-only file counts as empty settings, so set() writes over it
    // atomically instead of keeping it aside.
    if (read.bytes.trimmed().isEmpty()) return {State::read, {}};
    const QJsonDocument document = QJsonDocument::fromJson(read.bytes);
    // Malformed JSON, or JSON whose top level is not an object, is treated as notSettings.
    if (!document.isObject()) return {State::notSettings, {}};
    return {State::read, document.object()};
}

std::optional<QVariant> SettingsStore::object(const QString& key) const {
    const std::lock_guard lock(fileMutex);
    const QJsonObject all = readAll().object;
    const auto found = all.constFind(key);
    if (found == all.constEnd()) return std::nullopt;
    QVariant value = decode(*found);
    if (!value.isValid()) return std::nullopt;
    return value;
}

bool SettingsStore::set(const QVariant& value, const QString& key) {
    const std::lock_guard lock(fileMutex);
    Contents all = readAll();
    // The file is still there, holding every other setting: writing now would replace them.
    if (all.state == Contents::State::failed) return false;
    const QJsonValue encoded = encode(value);
    // A value that encodes to null removes the key, and removeObject() relies on this.
    if (encoded.isNull())
        all.object.remove(key);
    else
        all.object.insert(key, encoded);
    // The folder is created first. If it cannot be created, nothing is written and false is
    // returned.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    const QByteArray bytes = QJsonDocument(all.object).toJson(QJsonDocument::Indented);
    if (all.state != Contents::State::notSettings)
        return fileaccess::writeFileAtomically(path, bytes);
    // Whatever is there is no settings file, but may still be the user's: it is kept aside as
    // the new file takes its place (or simply written, when the other deliverable moved it
    // first), and stays where it is when the new file cannot be written.
    const fileaccess::AsideReplacement replaced = fileaccess::replaceKeepingAside(path, bytes);
    if (replaced.keptAs)
        qCWarning(Logger::files, "The settings file %s could not be read; it is kept as %s",
                  qPrintable(path), qPrintable(QFileInfo(*replaced.keptAs).fileName()));
    return replaced.written;
}

bool SettingsStore::removeObject(const QString& key) {
    // An invalid QVariant encodes to null, so set() removes the key. The result is false when the
    // file could not be read or written.
    return set(QVariant(), key);
}

} // namespace vemo
