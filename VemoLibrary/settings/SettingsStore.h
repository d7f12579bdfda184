#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QVariant>

#include <memory>
#include <mutex>
#include <optional>

namespace vemo {

/// The key-value store of every user preference, shared by the application and the plug-in:
/// one JSON object in one file of the user's config folder. Nothing is cached: every read
/// reads the file (bounded, and never waiting on a pipe), so each deliverable sees the other's
/// writes; every write replaces the file atomically (an interrupted or failed write leaves the
/// old file).
///
/// Values keep their types across processes: JSON numbers come back as doubles, Booleans as
/// bools, texts as texts, arrays as lists (a one-item list stays a list) and objects as maps.
/// Dates are stored tagged, {"$date": "<ISO 8601 UTC>"}, and come back as QDateTime.
class SettingsStore {
public:
    explicit SettingsStore(QString filePath);

    const QString& filePath() const { return path; }

    /// The value stored under the key, read from the file now; none when the file or the key
    /// is missing, the file is not a JSON object or it could not be read this time.
    std::optional<QVariant> object(const QString& key) const;
    /// Stores a value under the key, keeping every other key. Numbers, bools, texts, dates,
    /// lists and maps of these; an invalid QVariant removes the key. Returns false, keeping the
    /// file as it was, when it cannot be written (a full disk, a read-only folder, a link at its
    /// path) or could not be read this time (no file descriptor left, no permission, an
    /// input/output error): its other keys are never written over with nothing. What is there
    /// but is no settings file (not a regular file, too large, not a JSON object) is first kept
    /// aside as "<name>.bad" (or "<name>.bad.1" ..., never replacing one kept before).
    bool set(const QVariant& value, const QString& key);
    bool removeObject(const QString& key);

    /// The process-wide store, made once on first use over "<config folder>/<app group>.json";
    /// null when the platform names no config folder (every setting then falls back to its
    /// default and drops its writes).
    static std::shared_ptr<SettingsStore> shared();
    /// Tests: replaces the shared store (null stands for a store that could not be opened).
    static void setSharedForTesting(std::shared_ptr<SettingsStore> store);

    /// The JSON form of a stored value, and back; exposed for the tests of the format.
    static QJsonValue encode(const QVariant& value);
    static QVariant decode(const QJsonValue& value);

private:
    /// The stored object (empty when there is no file, or an empty one) and whether it could be
    /// taken from the file now.
    struct Contents {
        enum class State {
            read,        ///< `object` holds what the file holds
            failed,      ///< the file could not be read this time; it may read at the next try
            notSettings, ///< what is there is no settings file (not a regular file, too large,
                         ///< not a JSON object)
        };
        State state = State::read;
        QJsonObject object;
    };
    Contents readAll() const;

    QString path;
    mutable std::mutex fileMutex; // one read-modify-write at a time within the process
    /// Whether the read failure going on was reported: said once, not at every read, until
    /// the file reads again. Under fileMutex.
    mutable bool failureReported = false;
};

} // namespace vemo
