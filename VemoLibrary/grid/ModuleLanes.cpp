/*
 * Queries and edits over the ordered lanes. Lookups walk each lane in order and each module in
 * lane order, and the edits check their indices before changing anything. Modules are held by
 * shared pointer, so lookups hand out the lanes' own objects and edits only move pointers between
 * vectors.
 */
#include "VemoLibrary/grid/ModuleLanes.h"

#include "VemoLibrary/grid/LaneTypeNames.h"
#include "VemoLibrary/model/ModuleCategory.h"

namespace vemo {

namespace {

// Checks the sign before the cast to unsigned, so −1 is refused instead of wrapping to a huge
// index that would pass.
bool isIndex(int64_t index, std::size_t count) {
    return index >= 0 && static_cast<uint64_t>(index) < count;
}

} // namespace

std::vector<std::shared_ptr<VemoModule>> ModuleLanes::allModules() const {
    std::vector<std::shared_ptr<VemoModule>> modules;
    for (const ModuleLane& lane : lanes)
        modules.insert(modules.end(), lane.modules.begin(), lane.modules.end());
    return modules;
}

// Matches by object address, not by content, so an equal module elsewhere never matches.
std::optional<ModulePath> ModuleLanes::path(const VemoModule& module) const {
    for (std::size_t l = 0; l < lanes.size(); ++l)
        for (std::size_t p = 0; p < lanes[l].modules.size(); ++p)
            if (lanes[l].modules[p].get() == &module)
                return ModulePath{static_cast<int64_t>(l), static_cast<int64_t>(p)};
    return std::nullopt;
}

std::shared_ptr<VemoModule> ModuleLanes::module(ModuleAddress address) const {
    for (const ModuleLane& lane : lanes)
        for (const auto& m : lane.modules)
            if (m->address() == address) return m;
    return nullptr;
}

std::set<ModuleType> ModuleLanes::usedLabModuleTypes() const {
    std::set<ModuleType> used;
    for (const ModuleLane& lane : lanes)
        for (const auto& m : lane.modules)
            if (isLab(m->info().type())) used.insert(m->info().type());
    return used;
}

// The infos of the modules of all lanes go in, so the new name is checked against the whole preset
// and not only one lane.
std::shared_ptr<ModuleInfo> ModuleLanes::makeModuleInfo(ModuleType type) const {
    return ModuleInfo::makeNew(type, moduleInfos(allModules()));
}

bool ModuleLanes::insertLane(ModuleLaneType type, const RoutingInfo& routingInfo,
                             std::size_t index) {
    // An index equal to the lane count appends; a default lane starts with no modules and
    // expanded.
    if (index > lanes.size() || lanes.size() >= maxLaneCount) return false;
    ModuleLane lane;
    lane.type = type;
    lane.input = routingInfo.defaultInput(type);
    lane.output = routingInfo.defaultOutput(type);
    lanes.insert(lanes.begin() + static_cast<std::ptrdiff_t>(index), std::move(lane));
    return true;
}

std::vector<std::shared_ptr<VemoModule>> ModuleLanes::convertLane(std::size_t index,
                                                                  ModuleLaneType type) {
    // An empty result also comes back for a refused call, so it cannot be told apart from a
    // conversion where every module stays.
    if (index >= lanes.size() || lanes[index].type == type) return {};
    ModuleLane& lane = lanes[index];
    // A routing keeps its meaning only while it carries the same kind of signal.
    if (laneInputCarriesAudio(lane.type) != laneInputCarriesAudio(type)) lane.input = {};
    if (laneOutputCarriesAudio(lane.type) != laneOutputCarriesAudio(type)) lane.output = {};
    lane.type = type;

    std::vector<std::shared_ptr<VemoModule>> staying;
    std::vector<std::shared_ptr<VemoModule>> leaving;
    // Each pointer is moved into one of the two lists, keeping its relative order; the lane's
    // vector, now holding nulls, is then replaced by the staying list.
    for (auto& m : lane.modules)
        (ModuleCategory::isAllowed(m->info().type(), type) ? staying : leaving)
            .push_back(std::move(m));
    lane.modules = std::move(staying);
    return leaving;
}

bool ModuleLanes::moveModule(const ModulePath& from, const ModulePath& to) {
    if (!isIndex(from.lane, lanes.size()) || !isIndex(to.lane, lanes.size())) return false;
    auto& source = lanes[static_cast<std::size_t>(from.lane)].modules;
    auto& target = lanes[static_cast<std::size_t>(to.lane)].modules;
    if (!isIndex(from.position, source.size())) return false;
    // Within its own lane the module ends at `to`, a position below the lane's count; another
    // lane also takes it after its last module.
    const std::size_t places = &source == &target ? source.size() : target.size() + 1;
    if (!isIndex(to.position, places)) return false;
    // A move within one lane keeps its count, so only a different target lane can be full.
    if (&source != &target && target.size() >= maxModuleCount) return false;

    auto moved = std::move(source[static_cast<std::size_t>(from.position)]);
    source.erase(source.begin() + from.position);
    target.insert(target.begin() + to.position, std::move(moved));
    return true;
}

} // namespace vemo
