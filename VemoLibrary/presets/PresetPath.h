#pragma once

#include "VemoLibrary/presets/PresetGroup.h"

#include <QString>

#include <optional>

namespace vemo {

/// Where the loaded sound came from: a state the host restored (no file), a starter preset, or
/// a preset of a group.
class PresetPath {
public:
    enum class Kind { restoredState, starterPreset, grouped };

    static PresetPath restoredState(QString name) {
        return {Kind::restoredState, std::nullopt, std::move(name)};
    }
    static PresetPath starterPreset(QString name) {
        return {Kind::starterPreset, std::nullopt, std::move(name)};
    }
    static PresetPath grouped(PresetGroup group, QString name) {
        return {Kind::grouped, std::move(group), std::move(name)};
    }

    Kind kind() const { return pathKind; }
    bool isRestoredState() const { return pathKind == Kind::restoredState; }
    bool isStarterPreset() const { return pathKind == Kind::starterPreset; }
    bool isGrouped() const { return pathKind == Kind::grouped; }
    /// The preset's name, without its group.
    const QString& name() const { return presetName; }
    /// The group of a grouped path; none otherwise.
    const std::optional<PresetGroup>& group() const { return presetGroup; }

    /// "<group display name> - <name>" for a grouped path, else the name alone.
    QString displayName() const;
    /// The same kind and group under another name.
    PresetPath renamed(QString name) const { return {pathKind, presetGroup, std::move(name)}; }

    friend bool operator==(const PresetPath&, const PresetPath&) = default;

private:
    PresetPath(Kind kind, std::optional<PresetGroup> group, QString name)
        : pathKind(kind), presetGroup(std::move(group)), presetName(std::move(name)) {}

    Kind pathKind;
    std::optional<PresetGroup> presetGroup;
    QString presetName;
};

/// The case number, then the group's raw value of a grouped path, then the name.
size_t qHash(const PresetPath& path, size_t seed = 0);

} // namespace vemo
