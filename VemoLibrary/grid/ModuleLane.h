#pragma once

#include "VemoLibrary/grid/RoutingInfo.h"
#include "VemoLibrary/model/ModuleAddressAllocator.h"
#include "VemoLibrary/model/VemoModule.h"
#include "core/engine/LaneRouting.h"
#include "core/engine/ModuleLaneType.h"

#include <QVariantMap>

#include <memory>
#include <optional>
#include <vector>

namespace vemo {

/// One lane of a preset: its type, its modules in signal order, its routing and whether its
/// editors are shown expanded. A value: copies share the module objects.
struct ModuleLane {
    ModuleLaneType type = ModuleLaneType::audio;
    /// Position 0 first.
    std::vector<std::shared_ptr<VemoModule>> modules;
    LaneRouting input;
    LaneRouting output;
    bool isExpanded = true;

    /// The saved form: "type", "modules" (the modules' saved infos in lane order), "input",
    /// "output" and "isExpanded".
    QVariantMap dictionary() const;
    /// Reads a saved lane; none when "type" names no lane type or "modules" is not an array of
    /// dictionaries. Each readable module becomes a new module with the allocator's next
    /// address (unreadable ones are left out and take no address); routings the unit does not
    /// have read as Off 0; a missing "isExpanded" reads as expanded.
    static std::optional<ModuleLane> fromDictionary(const QVariantMap& dictionary,
                                                    ModuleAddressAllocator& addressAllocator,
                                                    const RoutingInfo& routingInfo);
};

} // namespace vemo
