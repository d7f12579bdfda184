#pragma once

#include "VemoLibrary/settings/UserRawSetting.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vemo {

/// A group of presets: a custom group (a folder the user made), a factory group (a folder of
/// the shipped content) or the User group. Two groups are equal when their raw values are.
class PresetGroup {
public:
    enum class Kind { custom, factory, user };

    static PresetGroup custom(QString name) { return {Kind::custom, std::move(name)}; }
    static PresetGroup factory(QString name) { return {Kind::factory, std::move(name)}; }
    static PresetGroup user() { return {Kind::user, {}}; }

    Kind kind() const { return groupKind; }
    bool isCustom() const { return groupKind == Kind::custom; }
    bool isFactory() const { return groupKind == Kind::factory; }
    bool isUser() const { return groupKind == Kind::user; }
    /// The folder name of a custom or factory group; empty for the User group.
    const QString& name() const { return groupName; }
    /// The custom or factory group's name, or "User".
    QString displayName() const;

    /// ["Custom", name], ["Factory", name] or ["User"].
    QStringList rawValue() const;
    /// Exactly ["User"], or two texts the first of which is "Custom" or "Factory"; else none.
    static std::optional<PresetGroup> fromRawValue(const QStringList& rawValue);

    friend bool operator==(const PresetGroup& a, const PresetGroup& b) {
        return a.groupKind == b.groupKind && a.groupName == b.groupName;
    }
    /// By raw value, for ordered containers.
    friend bool operator<(const PresetGroup& a, const PresetGroup& b) {
        return a.rawValue() < b.rawValue();
    }

private:
    PresetGroup(Kind kind, QString name) : groupKind(kind), groupName(std::move(name)) {}

    Kind groupKind;
    QString groupName;
};

/// The hash feeds the raw value: its count, then each text.
size_t qHash(const PresetGroup& group, size_t seed = 0);

/// Stored as its raw value, a list of texts.
template <> struct RawSettingValue<PresetGroup> {
    static QVariant rawValue(const PresetGroup& group) { return group.rawValue(); }
    static std::optional<PresetGroup> fromRawValue(const QVariant& value);
};

} // namespace vemo
