#pragma once

#include "VemoLibrary/grid/ModulationLinks.h"
#include "VemoLibrary/grid/ModuleGridDelegate.h"
#include "VemoLibrary/grid/ModuleLanes.h"
#include "VemoLibrary/grid/RoutingInfo.h"
#include "VemoLibrary/model/ModuleAddressAllocator.h"
#include "VemoLibrary/model/VemoAudioUnitType.h"
#include "VemoLibrary/model/WeakAudioUnit.h"
#include "core/engine/PolyphonySettings.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <concepts>
#include <memory>
#include <optional>

namespace vemo {

/// The preset's module graph as the model sees it, and the one editor of the engine's graph:
/// lanes with their modules and routing, the polyphony settings, the modulation links and the
/// allocator of module addresses.
///
/// Every edit changes the model first and then mirrors itself into the engine, one engine
/// operation per hold of the graph lock, so the render thread never waits for more than one
/// short step; it rebuilds the parameter tree when modules came or went and tells the delegate
/// afterwards, in a queued call. The unit is held weakly: once it is gone, edits change the
/// model only. Between edits the engine's lanes mirror `lanes()`: the same count and order, and
/// per lane the same type, routing and module kernels in module order.
///
/// The grid keeps a preset within the engine's 16 lanes: inserting or duplicating a lane is
/// refused when 16 exist, and a load reads at most 16. A lane holds at most 64 modules
/// (ModuleLanes::maxModuleCount) alike. Indices, paths and modules outside the
/// grid are refused, changing nothing in the model or the engine. Main thread only, apart from
/// creation, which runs where the unit is made.
class ModuleGrid : public QObject {
    Q_OBJECT

public:
    /// An empty grid with {4, Reuse Voice, Newest} and the routing counts of the unit's kind.
    /// Publishes a tree of 512 reserved parameters on the unit; touches neither the engine nor
    /// anyone else.
    ModuleGrid(WeakAudioUnit audioUnit, VemoAudioUnitType audioUnitType, bool isApp,
               QObject* parent = nullptr);
    ~ModuleGrid() override;

    /// The delegate is held weakly (it is a QObject); null clears it.
    template <class Delegate>
    requires std::derived_from<Delegate, QObject> && std::derived_from<Delegate, ModuleGridDelegate>
    void setDelegate(Delegate* delegate) {
        delegateObject = delegate;
        delegateInterface = delegate;
    }
    void clearDelegate();
    /// The delegate while it still exists, else null.
    ModuleGridDelegate* delegate() const;

    const ModuleLanes& lanes() const { return moduleLanes; }
    const RoutingInfo& routingInfo() const { return routing; }
    const PolyphonySettings& polyphonySettings() const { return polyphony; }
    ModulationLinks& modulationLinks() { return links; }
    const ModulationLinks& modulationLinks() const { return links; }
    const ModuleAddressAllocator& addressAllocator() const { return allocator; }
    /// Whether another lane may be inserted or duplicated.
    bool canAddLane() const;
    /// Whether the lane exists and holds fewer than ModuleLanes::maxModuleCount modules, so a
    /// module may be added, inserted, duplicated or moved into it.
    bool canAddModule(std::size_t lane) const;

    /// Stores the settings and hands them to the engine whole. A voice count other than 1, 2, 4
    /// or 8 is refused.
    void setPolyphonySettings(const PolyphonySettings& settings);

    /// An empty, expanded lane of the type at the index (0 up to the lane count) with the
    /// routing a new lane of its type starts with. No tree rebuild: it adds no parameters.
    /// False when refused (index past the end, or 16 lanes).
    bool insertLane(ModuleLaneType type, std::size_t index);
    /// The lane takes the type: routings whose kind changes become Off 0 and the modules the
    /// type does not admit leave, with every link from or to them.
    void convertLane(std::size_t index, ModuleLaneType type);
    /// A copy right after the lane: same type, routing and expansion, a new module of the same
    /// type for each module (new identifier, name and address; its parameter values copied),
    /// links inside the lane pointing inside the copy. False when refused.
    bool duplicateLane(std::size_t index);
    /// Removes the lane with its modules and every link from or to them.
    void deleteLane(std::size_t index);
    /// The lane ends at `to`, the lanes between shift by one. No tree rebuild.
    void moveLane(std::size_t from, std::size_t to);
    /// Nothing else happens: the lane's view has already changed its own state.
    void setLaneExpanded(bool expanded, std::size_t index);
    /// Every lane, then the delegate hears allLanesExpandedDidChange.
    void setAllLanesExpanded(bool expanded);
    /// A routing the unit does not have for that lane (External past its count, a Bus past 3)
    /// is refused; Off is stored with index 0. The delegate hears laneInputDidChange.
    void setLaneInput(const LaneRouting& input, std::size_t index);
    void setLaneOutput(const LaneRouting& output, std::size_t index);

    /// A new module of the type at the end of the lane; null when refused (a full lane is
    /// refused with a log line).
    std::shared_ptr<VemoModule> addModule(ModuleType type, std::size_t lane);
    /// A new module of the type at the path (position 0 up to the lane's module count), the
    /// modules from there on moving one place back; null when refused, as addModule.
    std::shared_ptr<VemoModule> insertModule(ModuleType type, const ModulePath& path);
    /// Takes the module out with every link from or to it; the path it had, or none when it is
    /// not in the grid. Replacing a module is this, then insertModule at the returned path.
    std::optional<ModulePath> removeModule(const VemoModule& module);
    /// A new module of the same type right after it, with its parameter values and, for a
    /// modulator, the same targets in the same slots; null when the module is not in the grid
    /// or its lane is full.
    std::shared_ptr<VemoModule> duplicateModule(const VemoModule& module);
    /// Moves a module as a drop does: into another lane at any position up to its count, or
    /// within its lane (neighbours swap, others shift). It keeps its address, values and links.
    /// False when refused.
    bool moveModule(const ModulePath& from, const ModulePath& to);

    /// A fresh group for every module in lane and module order, then the reserved parameters up
    /// to 512, published on the unit (which tells the host); then the delegate hears of it.
    /// Called by the edits above, after a module got a new display name and after a load.
    void updateParameterTree();

    /// Tells the delegate, in a queued call, that the lanes and the tree changed, with both as
    /// they are when the call runs (a new delegate hears of the grid it starts with this way).
    void notifyGridChanged();

    /// Writes "lanes", "polyphony" and "modulations" into a preset state.
    void saveState(QVariantMap& state) const;
    /// Rebuilds the grid, the engine's lanes and the tree from a preset state: nothing of the
    /// previous preset remains. Never fails: unreadable lanes and modules are left out, lanes
    /// past the 16th are not read, missing polyphony reads as one voice. Modules take the next
    /// addresses, continuing from the last edit or load. The caller frames it with the engine's
    /// LoadGuard and sets the parameter values afterwards.
    void loadState(const QVariantMap& state);

private:
    std::shared_ptr<VemoModule> makeModule(ModuleType type);
    /// Runs one engine operation (each takes the graph lock itself); nothing without the unit.
    template <class Step> void coreStep(Step&& step) const;
    /// Registers and places a new module's kernel.
    void coreAppendModule(const VemoModule& module, std::size_t lane) const;
    void coreInsertModule(const VemoModule& module, std::size_t lane, std::size_t position) const;
    bool isLaneIndex(std::size_t index) const { return index < moduleLanes.lanes.size(); }
    /// canAddModule, logging a refusal because the lane is full.
    bool admitsModule(std::size_t lane, ModuleType type) const;

    template <class Call> void notifyDelegate(Call&& call);

    WeakAudioUnit audioUnit;
    QPointer<QObject> delegateObject;
    ModuleGridDelegate* delegateInterface = nullptr;
    PolyphonySettings polyphony;
    RoutingInfo routing;
    ModuleLanes moduleLanes;
    ModulationLinks links;
    ModuleAddressAllocator allocator;
};

} // namespace vemo
