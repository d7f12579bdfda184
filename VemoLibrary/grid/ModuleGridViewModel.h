#pragma once

#include "VemoLibrary/grid/ModuleGridDelegate.h"
#include "VemoLibrary/grid/ModuleViewModelFactory.h"
#include "VemoLibrary/model/ModuleType.h"

#include <QList>
#include <QObject>
#include <QPointer>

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

    /// The links of that modulator changed: its editor view model (the first whose module has
    /// the modulator's address) hears of it; nothing else changes.
    void modulationLinksDidChange(const VemoModule& modulator);

Q_SIGNALS:
    void lanesChanged();

private:
    QList<QObject*> lanesList() const;
    QObject* polyphonyViewModelObject() const;
    QObject* modulationLinksObject() const;

    QPointer<ModuleGrid> grid;
    Window window;
    PolyphonyViewModel* polyphony = nullptr;
    ModulationLinksViewModel* links = nullptr;
    ParameterTreeViewModel* tree = nullptr;
    std::vector<LaneViewModel*> laneViewModels;
};

} // namespace vemo
