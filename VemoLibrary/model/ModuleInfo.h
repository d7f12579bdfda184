#pragma once

#include "VemoLibrary/model/ModuleType.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <any>
#include <memory>
#include <optional>
#include <vector>

namespace vemo {

/// What the user sees of a module and what a preset keeps of it: its type, its identifier (the
/// first part of its parameters' key paths), its display name, whether its editor is expanded
/// and a small dictionary of editor state. Besides these it carries transient editor flags and
/// an editor cache. Lives on the main thread; every observed field announces its changes.
class ModuleInfo : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString identifier READ identifier CONSTANT)
    Q_PROPERTY(QString displayName READ displayName WRITE setDisplayName NOTIFY displayNameChanged)
    Q_PROPERTY(bool isExpanded READ isExpanded WRITE setExpanded NOTIFY isExpandedChanged)
    Q_PROPERTY(bool isGestureActive READ isGestureActive WRITE setGestureActive NOTIFY
                   isGestureActiveChanged)
    Q_PROPERTY(bool isRenaming READ isRenaming WRITE setRenaming NOTIFY isRenamingChanged)
    Q_PROPERTY(QVariantMap extra READ extra NOTIFY extraChanged)

public:
    ModuleInfo(ModuleType type, QString identifier, QString displayName, bool isExpanded = true,
               QVariantMap extra = {}, QObject* parent = nullptr);

    /// The info of a new module of that type, named so that neither its identifier nor its
    /// display name is held by a module of the same type among `existing`: the type's own name
    /// first ("Simple LFO", SimpleLFO), then "Simple LFO 2" (SimpleLFO-2), "Simple LFO 3" and so
    /// on. Expanded, no extra state.
    static std::shared_ptr<ModuleInfo> makeNew(ModuleType type,
                                               const std::vector<const ModuleInfo*>& existing);

    /// The saved form: "type" (the identifier form of the type's name), "identifier",
    /// "displayName", "isExpanded" and, only when there is any, "extra".
    QVariantMap stateDictionary() const;
    /// Reads a saved module; none when "type" names no module type or "identifier" or
    /// "displayName" is missing or not a text. A missing or mistyped "isExpanded" reads as
    /// true, "extra" as empty; so does an "extra" deeper than maximumExtraDepth or larger than
    /// maximumExtraBytes, dropped with a log line, so that what is saved can always be read.
    static std::shared_ptr<ModuleInfo> fromStateDictionary(const QVariantMap& dictionary);

    /// Levels of nesting "extra" may have, itself the first: documents nest it five levels
    /// down, and their reader refuses what nests too deep.
    static constexpr int maximumExtraDepth = 64;
    /// The size "extra" may have as compact JSON text.
    static constexpr qsizetype maximumExtraBytes = 1024 * 1024;

    ModuleType type() const { return moduleType; }
    const QString& identifier() const { return moduleIdentifier; }

    const QString& displayName() const { return name; }
    void setDisplayName(const QString& displayName);
    bool isExpanded() const { return expanded; }
    void setExpanded(bool isExpanded);
    /// Set while the module frame runs a gesture or its expand and collapse animation.
    bool isGestureActive() const { return gestureActive; }
    void setGestureActive(bool isGestureActive);
    /// Set while the title is in rename mode.
    bool isRenaming() const { return renaming; }
    void setRenaming(bool isRenaming);

    /// Editor state saved with the module; values representable in JSON.
    const QVariantMap& extra() const { return extraState; }
    /// The number stored under the key; 1.0 when it is missing or not a number.
    double doubleExtra(const QString& key) const;
    /// The text stored under the key; none when it is missing or not a text.
    std::optional<QString> stringExtra(const QString& key) const;
    /// Stores a text, or removes the entry for none; announces a change of `extra` either way.
    void setExtra(const std::optional<QString>& value, const QString& key);
    /// Stores a number, or removes the entry for none; announces a change of `extra` either way.
    void setExtra(std::optional<double> value, const QString& key);

    /// An editor's private cache that outlives the rebuilding of the editor (the MIDI Capture
    /// editor's recorder); empty at creation, never saved.
    const std::any& cachedState() const { return cache; }
    void setCachedState(std::any state);

Q_SIGNALS:
    void displayNameChanged();
    void isExpandedChanged();
    void isGestureActiveChanged();
    void isRenamingChanged();
    void extraChanged();
    void cachedStateChanged();

private:
    void replaceExtra(const QString& key, const std::optional<QVariant>& value);

    const ModuleType moduleType;
    const QString moduleIdentifier;
    QString name;
    bool expanded;
    bool gestureActive = false;
    bool renaming = false;
    QVariantMap extraState;
    std::any cache;
};

} // namespace vemo
