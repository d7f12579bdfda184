#pragma once

#include "VemoLibrary/grid/ModuleLane.h"
#include "VemoLibrary/grid/RoutingInfo.h"
#include "VemoLibrary/model/ModuleInfo.h"
#include "core/engine/DSPKernel.h"
#include "core/engine/ModulePath.h"

#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace vemo {

/// The lanes of a preset in order, with the queries and edits the grid makes on them. Only the
/// model: the grid mirrors every edit into the engine. Edits refuse indices and paths outside
/// the lanes, so a refused edit never reaches the engine either.
struct ModuleLanes {
    /// The engine runs at most this many lanes: a model with more would not match it.
    static constexpr std::size_t maxLaneCount = DSPKernel::maxLanes;
    /// The most modules a lane holds: far above any real preset, and a bound on what a document
    /// can make the main thread build (each module brings its kernel and its parameters).
    static constexpr std::size_t maxModuleCount = 64;

    std::vector<ModuleLane> lanes;

    /// Every module, lanes in order and modules in lane order.
    std::vector<std::shared_ptr<VemoModule>> allModules() const;
    /// The lane and position of that very module object, or none.
    std::optional<ModulePath> path(const VemoModule& module) const;
    /// The first module, in the same order, with that address, or null.
    std::shared_ptr<VemoModule> module(ModuleAddress address) const;
    /// The lab module types used by any module, in module type order.
    std::set<ModuleType> usedLabModuleTypes() const;
    /// The info of a new module of that type, named uniquely among the lanes' modules.
    std::shared_ptr<ModuleInfo> makeModuleInfo(ModuleType type) const;

    /// Inserts an empty, expanded lane at the index (0 up to the lane count) with the routing
    /// a new lane of its type starts with. False, and nothing changes, for an index past the
    /// end or when the lanes are full.
    bool insertLane(ModuleLaneType type, const RoutingInfo& routingInfo, std::size_t index);
    /// Gives the lane a new type: each routing whose kind (audio or MIDI) changes becomes Off 0,
    /// the modules the new type does not admit leave and are returned in their former order.
    /// Nothing changes for the lane's own type or an index past the end.
    std::vector<std::shared_ptr<VemoModule>> convertLane(std::size_t index, ModuleLaneType type);
    /// Takes the module at `from` out and puts it at `to`: into another lane at any position up
    /// to its module count, or within its lane at a position below the count (neighbours swap,
    /// the others shift by one). False, and nothing changes, for a path outside the lanes or a
    /// move into another lane that is full.
    bool moveModule(const ModulePath& from, const ModulePath& to);
};

} // namespace vemo
