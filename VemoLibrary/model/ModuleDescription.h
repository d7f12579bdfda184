#pragma once

#include "VemoLibrary/model/ModuleParameterDescription.h"
#include "VemoLibrary/model/ModuleType.h"
#include "core/engine/ModuleFactories.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace vemo {

/// Further help sections of a module: title -> text in the order the description lists them,
/// titles unique.
using HelpSections = std::vector<std::pair<QString, QString>>;

/// A module's help texts.
struct ModuleHelp {
    /// The introductory text.
    std::optional<QString> description;
    /// Help of individual parameters by parameter index; parameters without a text (On among
    /// them) have no entry.
    std::map<uint64_t, QString> parameters;
    HelpSections sections;
};

/// What a module type is: its type, how its kernel is made, its parameters in index order and
/// its help. One per module type, built once per process on first use and never changed.
struct ModuleDescription {
    ModuleType type;
    /// Each call makes a new adapter owning a new kernel.
    ModuleAdapterFactory makeAdapter;
    /// Element i describes the parameter with index i.
    std::vector<ModuleParameterDescription> parameterDescriptions;
    ModuleHelp help;
};

/// The description of a module type.
const ModuleDescription& moduleDescription(ModuleType type);
/// Every module type's description, in module type order.
const std::vector<const ModuleDescription*>& allModuleDescriptions();

/// Stops the process: the static module data contradicts itself.
[[noreturn]] void inconsistentModuleData(const char* what, const QString& detail);

/// "On" / "On", a list "Off", "On": parameter 0 of every module with parameters.
const ModuleParameterDescription& onParameterDescription();

/// The ordered parameter list from (parameter, description) pairs whose parameters must be
/// exactly the indices 0 to count - 1, each once.
template <class Parameter>
std::vector<ModuleParameterDescription> makeParameterTable(
    std::initializer_list<std::pair<Parameter, ModuleParameterDescription>> entries) {
    std::vector<std::optional<ModuleParameterDescription>> slots(entries.size());
    for (const auto& [parameter, description] : entries) {
        const auto index = static_cast<std::size_t>(parameter);
        if (index >= slots.size() || slots[index])
            inconsistentModuleData("parameter table", description.name);
        slots[index] = description;
    }
    std::vector<ModuleParameterDescription> table;
    table.reserve(slots.size());
    for (auto& s : slots) table.push_back(std::move(*s));
    return table;
}

/// Help texts keyed by parameter index.
template <class Parameter>
std::map<uint64_t, QString>
makeParameterHelp(std::initializer_list<std::pair<Parameter, QString>> entries) {
    std::map<uint64_t, QString> help;
    for (const auto& [parameter, text] : entries)
        if (!help.emplace(static_cast<uint64_t>(parameter), text).second)
            inconsistentModuleData("parameter help", text);
    return help;
}

/// Sections in list order; a repeated title stops the process.
HelpSections makeHelpSections(std::initializer_list<std::pair<QString, QString>> sections);

/// The titles of a list parameter's items, ordered by item raw value: the raw values must be
/// exactly 0 to count - 1, each once.
template <class Item>
QStringList listTitles(std::initializer_list<std::pair<Item, const char*>> items) {
    std::vector<std::optional<QString>> titles(items.size());
    for (const auto& [item, title] : items) {
        const auto index = static_cast<std::size_t>(item);
        if (index >= titles.size() || titles[index])
            inconsistentModuleData("list items", QString::fromUtf8(title));
        titles[index] = QString::fromUtf8(title);
    }
    QStringList list;
    for (auto& t : titles) list.append(*t);
    return list;
}

} // namespace vemo
