/*
 * Converts a lane to and from its preset dictionary. dictionary writes the lane type name, each
 * module's state, both routings and the expansion flag. fromDictionary reads them back and refuses
 * the whole lane when the type, the module array or any module entry is not readable. Modules
 * whose state does not parse are skipped one by one.
 */
#include "VemoLibrary/grid/ModuleLane.h"

#include "VemoLibrary/grid/LaneRoutingDictionary.h"
#include "VemoLibrary/grid/LaneTypeNames.h"
#include "VemoLibrary/grid/ModuleLanes.h"
#include "VemoLibrary/model/Logger.h"
#include "VemoLibrary/model/VariantValues.h"

namespace vemo {

namespace {
const QString typeKey = QStringLiteral("type");
const QString modulesKey = QStringLiteral("modules");
const QString inputKey = QStringLiteral("input");
const QString outputKey = QStringLiteral("output");
const QString isExpandedKey = QStringLiteral("isExpanded");

/// A present routing dictionary, read; anything else is Off 0.
LaneRouting routingAt(const QVariantMap& dictionary, const QString& key) {
    // A missing or non-dictionary value gives the default routing rather than failing the lane.
    const auto routing = dictionaryValue(dictionary.value(key));
    return routing ? laneRoutingFromDictionary(*routing) : LaneRouting{};
}
} // namespace

QVariantMap ModuleLane::dictionary() const {
    QVariantList savedModules;
    for (const ModuleInfo* info : moduleInfos(modules))
        savedModules.append(info->stateDictionary());
    return {{typeKey, laneTypeName(type)},
            {modulesKey, savedModules},
            {inputKey, laneRoutingDictionary(input)},
            {outputKey, laneRoutingDictionary(output)},
            {isExpandedKey, isExpanded}};
}

// Each module read takes the allocator's next address, so a lane that is read uses up addresses
// even if the caller discards it.
std::optional<ModuleLane> ModuleLane::fromDictionary(const QVariantMap& dictionary,
                                                     ModuleAddressAllocator& addressAllocator,
                                                     const RoutingInfo& routingInfo) {
    const auto typeName = stringValue(dictionary.value(typeKey));
    const auto type = typeName ? laneTypeNamed(*typeName) : std::nullopt;
    if (!type) return std::nullopt;
    const auto savedModules = arrayValue(dictionary.value(modulesKey));
    if (!savedModules) return std::nullopt;
    // All entries are checked first, so a bad entry refuses the lane before any address is taken.
    std::vector<QVariantMap> moduleDictionaries;
    for (const QVariant& saved : *savedModules) {
        auto moduleDictionary = dictionaryValue(saved);
        if (!moduleDictionary) return std::nullopt;
        moduleDictionaries.push_back(std::move(*moduleDictionary));
    }

    ModuleLane lane;
    lane.type = *type;
    for (std::size_t i = 0; i < moduleDictionaries.size(); ++i) {
        // Example: 70 readable entries. At i = 64 the lane holds 64, so it logs 6 dropped. Skipped
        // unreadable entries let later ones fill the 64.
        if (lane.modules.size() == ModuleLanes::maxModuleCount) {
            qCWarning(Logger::modules)
                << "A lane holds at most" << ModuleLanes::maxModuleCount << "modules: dropped the"
                << moduleDictionaries.size() - i << "module entries after them";
            break;
        }
        auto info = ModuleInfo::fromStateDictionary(moduleDictionaries[i]);
        if (!info) continue;
        lane.modules.push_back(
            std::make_shared<VemoModule>(std::move(info), addressAllocator.takeAddress()));
    }
    // Routings are validated against the lane type and the unit's routing counts, so a preset from
    // another unit kind cannot name a routing this unit lacks.
    lane.input = routingInfo.validatedInput(routingAt(dictionary, inputKey), lane.type);
    lane.output = routingInfo.validatedOutput(routingAt(dictionary, outputKey), lane.type);
    // A missing or non-boolean flag reads as expanded.
    lane.isExpanded = boolValue(dictionary.value(isExpandedKey)).value_or(true);
    return lane;
}

} // namespace vemo
