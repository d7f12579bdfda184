#pragma once

#include "VemoLibrary/grid/LaneDragDropPaths.h"
#include "VemoLibrary/grid/ModuleDragDropPaths.h"
#include "VemoLibrary/grid/ModuleGridDelegate.h"
#include "VemoLibrary/grid/ModuleViewModelFactory.h"
#include "VemoLibrary/model/ModuleType.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace vemo {

class LaneViewModel;
class ModulationLinksViewModel;
class ModuleGrid;
class ParameterTreeViewModel;
class PolyphonyViewModel;
class VemoModule;

/// The window's model of the grid of lanes: one LaneViewModel per lane, the polyphony model, the
/// modulation links and a fresh ParameterTreeViewModel after every grid change. It is the grid's
/// delegate and hears the links' changes; after every grid change it tells the window's other
/// models what they follow (the lab modules in use, the perform slots). Main thread only.
class ModuleGridViewModel : public QObject, public ModuleGridDelegate {
    Q_OBJECT

    /// The lane view models in lane order; replaced as a whole on every grid change.
    Q_PROPERTY(QList<QObject*> lanes READ lanesList NOTIFY lanesChanged)
    Q_PROPERTY(QObject* polyphonyViewModel READ polyphonyViewModelObject CONSTANT)
    Q_PROPERTY(QObject* modulationLinks READ modulationLinksObject CONSTANT)
    /// The state of the current module drag and of the current lane drag.
    Q_PROPERTY(ModuleDragDropPaths* moduleDragDropPaths READ moduleDragDropPaths CONSTANT)
    Q_PROPERTY(LaneDragDropPaths* laneDragDropPaths READ laneDragDropPaths CONSTANT)
    /// The keys a module (lane) drag of this window carries: the item's type and the window's
    /// own key, so that drops know the drags that started here.
    Q_PROPERTY(QStringList moduleDragKeys READ moduleDragKeys CONSTANT)
    Q_PROPERTY(QStringList laneDragKeys READ laneDragKeys CONSTANT)

public:
    /// What the window gives the grid's view model; each may be empty.
    struct Window {
        /// Makes each module's editor view model.
        ModuleViewModelFactory makeModuleViewModel;
        /// Receives the lab module types the lanes use, after every grid change.
        std::function<void(std::set<ModuleType>)> setUsedLabModuleTypes;
        /// Rebinds the perform slots to the new tree, after every grid change.
        std::function<void()> refreshPerformItems;
        /// A modulator's links changed: told its editor view model, to rebuild its target rows.
        std::function<void(QObject* modulatorViewModel)> modulatorLinksDidChange;
    };

    /// Makes the polyphony and links models, becomes the grid's delegate and hears the links;
    /// the first lane view models come with the grid's announcement, a main-loop turn later.
    ModuleGridViewModel(ModuleGrid& moduleGrid, Window window, QObject* parent = nullptr);
    ~ModuleGridViewModel() override;

    const std::vector<LaneViewModel*>& lanes() const { return laneViewModels; }
    PolyphonyViewModel* polyphonyViewModel() const { return polyphony; }
    ModulationLinksViewModel* modulationLinks() const { return links; }
    ModuleGrid* moduleGrid() const { return grid.data(); }
    /// The snapshot the current lane view models share; null before the first change.
    ParameterTreeViewModel* parameterTree() const { return tree; }

    // ModuleGridDelegate
    void moduleGridDidChange(const ModuleLanes& lanes,
                             const std::shared_ptr<AUParameterTree>& parameterTree) override;
    void laneInputDidChange(std::size_t laneIndex, const LaneRouting& input) override;
    void laneOutputDidChange(std::size_t laneIndex, const LaneRouting& output) override;
    void allLanesExpandedDidChange(bool expanded) override;

    ModuleDragDropPaths* moduleDragDropPaths() const { return modulePaths; }
    LaneDragDropPaths* laneDragDropPaths() const { return lanePaths; }

    /// The drag type of a module and of a lane (MIME types under the product's reverse domain).
    static QString moduleDragType();
    static QString laneDragType();
    /// A key no other window has: drops accept only drags that carry it, since a drag from
    /// another window (another plug-in instance) would otherwise move what this window dragged
    /// last. Modulator drags carry it too.
    const QString& windowDragKey() const { return windowKey; }
    QStringList moduleDragKeys() const { return {moduleDragType(), windowKey}; }
    QStringList laneDragKeys() const { return {laneDragType(), windowKey}; }
    /// Whether a drag with these keys started in this window.
    bool isOwnDrag(const QStringList& keys) const { return keys.contains(windowKey); }

    /// A drag of the module at that path starts.
    Q_INVOKABLE void beginModuleDrag(int lane, int position);
    /// A drag of that lane starts.
    Q_INVOKABLE void beginLaneDrag(int lane);

    /// Whether the module at `source` may go into the lane at `targetLane`, by the current lane
    /// view models; false for any index outside them.
    bool canDropModule(const ModulePath& source, int64_t targetLane) const;
    Q_INVOKABLE bool canDropModule(int sourceLane, int sourcePosition, int targetLane) const;
    /// Moves the dragged lane to the target lane when both are set and differ; clears the
    /// module and lane targets either way. Whether a lane moved.
    Q_INVOKABLE bool performLaneDrop();
    /// Moves the dragged module onto the target module's place, or to the start of the empty
    /// lane under the drag, when its lane admits it and it is not its own place: the model, the
    /// kernel and the parameter tree follow. Resets the targets either way. Whether it moved.
    Q_INVOKABLE bool performModuleDrop();
    /// Clears the three targets; the sources stay until the next drag sets them.
    Q_INVOKABLE void resetDragDropPaths();

    /// The links of that modulator changed: its editor view model (the first whose module has
    /// the modulator's address) hears of it; nothing else changes.
    void modulationLinksDidChange(const VemoModule& modulator);

Q_SIGNALS:
    void lanesChanged();

private:
    /// Where each new lane's strip starts and the module it reveals, from the old lanes.
    void placeStrips(const std::vector<LaneViewModel*>& oldLanes);
    QList<QObject*> lanesList() const;
    QObject* polyphonyViewModelObject() const;
    QObject* modulationLinksObject() const;

    QPointer<ModuleGrid> grid;
    Window window;
    PolyphonyViewModel* polyphony = nullptr;
    ModulationLinksViewModel* links = nullptr;
    ParameterTreeViewModel* tree = nullptr;
    std::vector<LaneViewModel*> laneViewModels;
    ModuleDragDropPaths* modulePaths = nullptr;
    LaneDragDropPaths* lanePaths = nullptr;
    QString windowKey;
};

} // namespace vemo
