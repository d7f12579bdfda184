#pragma once

#include "VemoLibrary/controls/AUParameterViewModel.h"
#include "VemoLibrary/controls/ParameterObserver.h"
#include "VemoLibrary/grid/ModuleGrid.h"
#include "VemoLibrary/grid/ModuleViewModelFactory.h"
#include "VemoLibrary/model/ModuleInfo.h"
#include "core/engine/ModuleLaneType.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQmlIntegration/qqmlintegration.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace vemo {

class ParameterTreeViewModel;
class VemoModule;
struct ModuleViewModelState;

/// The base of every module editor's view model: the module, its lane's type, whether it is a
/// modulator (with the model of its eight target slots), the control model of its power
/// parameter and the grid. Made by make() whenever the window's lanes are built, so it starts
/// afresh after every edit; state that must outlive an edit lives on the module.
///
/// The base binds nothing: an editor's view model binds `on` (parameter 0, "On") with its other
/// controls through bindParameterObservers(). Main thread only.
class ModuleViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(ModuleInfo* moduleInfo READ moduleInfo CONSTANT)
    /// 0 Audio, 1 Instrument, 2 MIDI.
    Q_PROPERTY(int laneType READ laneTypeValue CONSTANT)
    Q_PROPERTY(int moduleTypeNumber READ moduleTypeNumber CONSTANT)
    Q_PROPERTY(bool isLab READ isLab CONSTANT)
    Q_PROPERTY(bool isModulator READ isModulator CONSTANT)
    /// The model of a modulator's eight target slots; null for any other module.
    Q_PROPERTY(QObject* modulatorTargets READ modulatorTargets CONSTANT)
    /// The power control ("On"); unbound until an editor binds it.
    Q_PROPERTY(AUParameterViewModel* on READ on CONSTANT)
    /// The editor view registered for this view model's class; empty for none.
    Q_PROPERTY(QUrl editor READ editor CONSTANT)
    Q_PROPERTY(QString debugDescription READ debugDescription CONSTANT)

public:
    /// Makes a modulator's targets model (parented to `parent`); given by the window.
    using ModulatorTargetsMaker =
        std::function<QObject*(const ModuleViewModelState&, QObject* parent)>;
    using State = ModuleViewModelState;

    /// The base part of every editor's view model: an unbound `on`, and for a modulator the
    /// targets model from the state's maker.
    explicit ModuleViewModel(const State& state, QObject* parent = nullptr);
    ~ModuleViewModel() override;

    /// The view model of the class registered for the module's type (ModuleEditorRegistry),
    /// parented to `parent`.
    static ModuleViewModel* make(const State& state, QObject* parent = nullptr);

    const std::shared_ptr<VemoModule>& module() const { return moduleObject; }
    ModuleInfo* moduleInfo() const;
    ModuleLaneType laneType() const { return lane; }
    ModuleGrid* moduleGrid() const { return grid.data(); }
    int moduleTypeNumber() const;
    bool isLab() const;
    bool isModulator() const { return modulator; }
    QObject* modulatorTargets() const { return targets; }
    AUParameterViewModel* on() const { return power; }
    QUrl editor() const;

    /// "ModuleViewModel: name <display name>, addr <address in upper-case hexadecimal>)".
    QString debugDescription() const;

private:
    int laneTypeValue() const { return static_cast<int>(lane); }

    std::shared_ptr<VemoModule> moduleObject;
    ModuleLaneType lane;
    QPointer<ModuleGrid> grid;
    AUParameterViewModel* power;
    bool modulator = false;
    QObject* targets = nullptr;
};

/// What every module view model is made from.
struct ModuleViewModelState {
    std::shared_ptr<VemoModule> module;
    ModuleLaneType laneType = ModuleLaneType::audio;
    ModuleGrid* moduleGrid = nullptr;
    ParameterTreeViewModel* parameterTree = nullptr;
    /// Empty: modulators get no targets model.
    ModuleViewModel::ModulatorTargetsMaker makeModulatorTargets;
};

/// The factory the window hands its grid's view model: ModuleViewModel::make with the maker of
/// the modulators' targets models.
ModuleViewModelFactory
makeModuleViewModelFactory(ModuleViewModel::ModulatorTargetsMaker maker = {});

/// An editor's table from parameter index to the control bound to it.
using ParameterObserverTable = std::vector<std::pair<uint64_t, ParameterObserver*>>;

/// Binds each control of the table to the module's parameter of that index in the module's
/// stored group (a modulator's "Targets" included), and gives it a modulation source that asks
/// the module's adapter for that index. A parameter the group lacks, or a module without a
/// group, leaves just that control unbound.
void bindParameterObservers(const VemoModule& module, const ParameterObserverTable& table);

/// The same table keyed by a module's parameter enumeration, named explicitly:
/// bindParameterObservers<VAFilterModuleParameter>(module, {{P::on, on()}, {P::cutoff, cutoff}}).
template <class Parameter>
requires std::is_enum_v<Parameter>
void bindParameterObservers(const VemoModule& module,
                            std::initializer_list<std::pair<Parameter, ParameterObserver*>> table) {
    ParameterObserverTable indexed;
    for (const auto& [parameter, observer] : table)
        indexed.emplace_back(static_cast<uint64_t>(parameter), observer);
    bindParameterObservers(module, indexed);
}

} // namespace vemo
