#pragma once

#include "VemoLibrary/grid/ModuleLane.h"
#include "VemoLibrary/grid/ModuleViewModelFactory.h"
#include "core/engine/LaneRouting.h"
#include "core/engine/ModuleLaneType.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace vemo {

class ModuleGrid;
class ParameterTreeViewModel;
class VemoModule;

/// One lane as the window shows it: its position and type, its modules' editor view models, its
/// routing with the texts of the routing choices, and whether its editors are shown. Made by the
/// grid's view model after every grid change and thrown away at the next; its modules, counts
/// and names never change meanwhile. Only the routing and the expansion announce changes.
///
/// It also keeps where its module strip stands, so that the lane made anew after a grid change
/// shows the strip where it was, and names the module that change brought in, which the strip
/// brings into view. Main thread only.
class LaneViewModel : public QObject {
    Q_OBJECT

    Q_PROPERTY(int laneIndex READ laneIndex CONSTANT)
    Q_PROPERTY(int typeIndex READ typeIndex CONSTANT)
    /// 0 Audio, 1 Instrument, 2 MIDI.
    Q_PROPERTY(int type READ typeValue CONSTANT)
    Q_PROPERTY(QString displayName READ displayName CONSTANT)
    /// The modules' editor view models, in lane order.
    Q_PROPERTY(QList<QObject*> modules READ modules CONSTANT)
    Q_PROPERTY(bool isExpanded READ isExpanded NOTIFY isExpandedChanged)
    Q_PROPERTY(QString inputSelectorTitle READ inputSelectorTitle CONSTANT)
    Q_PROPERTY(QString outputSelectorTitle READ outputSelectorTitle CONSTANT)
    Q_PROPERTY(QStringList inputNames READ inputNames CONSTANT)
    Q_PROPERTY(QStringList outputNames READ outputNames CONSTANT)
    Q_PROPERTY(int selectedInputIndex READ selectedInputIndex WRITE setSelectedInputIndex NOTIFY
                   inputChanged)
    Q_PROPERTY(int selectedOutputIndex READ selectedOutputIndex WRITE setSelectedOutputIndex NOTIFY
                   outputChanged)

public:
    /// `lane` is the grid's lane at that index; each of its modules gets an editor view model
    /// from the factory (with the lane's type, the grid and the tree), when there is a factory.
    LaneViewModel(int laneIndex, int typeIndex, const ModuleLane& lane, ModuleGrid& moduleGrid,
                  ParameterTreeViewModel& parameterTree, const ModuleViewModelFactory& factory,
                  QObject* parent = nullptr);
    ~LaneViewModel() override;

    int laneIndex() const { return index; }
    int typeIndex() const { return indexInType; }
    ModuleLaneType type() const { return laneType; }
    /// The type's name, a blank and typeIndex + 1: "Audio 1", "Instrument 2", "MIDI 1".
    QString displayName() const;

    QList<QObject*> modules() const { return moduleViewModels; }
    /// The lane's modules, in lane order, with or without editor view models.
    const std::vector<std::shared_ptr<VemoModule>>& laneModules() const { return moduleObjects; }
    /// The editor view model of the module with that address, or null.
    QObject* moduleViewModel(const VemoModule& module) const;

    ModuleGrid* moduleGrid() const { return grid.data(); }
    /// The external buses or cables of the kind the lane's input (output) carries.
    int externalInputCount() const { return inputCount; }
    int externalOutputCount() const { return outputCount; }

    const LaneRouting& input() const { return inputRouting; }
    const LaneRouting& output() const { return outputRouting; }
    /// The grid's view model, after the grid stored a routing.
    void setInput(const LaneRouting& input);
    void setOutput(const LaneRouting& output);
    bool isExpanded() const { return expanded; }
    /// The grid's view model, after "Expand All Lanes" or "Collapse All Lanes".
    void setExpanded(bool isExpanded);

    static QString inputSelectorTitle() { return QStringLiteral("In"); }
    static QString outputSelectorTitle() { return QStringLiteral("Out"); }
    /// "No Input", then "<kind> In 1" ... "<kind> In N", then "<kind> Bus 1" ... "<kind> Bus 4".
    const QStringList& inputNames() const { return inputChoiceNames; }
    /// "No Output", "<kind> Out 1" ... "<kind> Out N", "<kind> Bus 1" ... "<kind> Bus 4".
    const QStringList& outputNames() const { return outputChoiceNames; }

    /// The routing's place among the choices: Off 0, External k at k + 1, Bus k at N + k + 1.
    int selectedInputIndex() const { return position(inputRouting, inputCount); }
    int selectedOutputIndex() const { return position(outputRouting, outputCount); }
    /// Asks the grid for the routing at that place (it announces the change back); a place
    /// outside the choices changes nothing.
    void setSelectedInputIndex(int position);
    void setSelectedOutputIndex(int position);
    /// The routing a choice stands for; none outside the choices.
    static std::optional<LaneRouting> routing(int position, int externalCount);
    static int position(const LaneRouting& routing, int externalCount);

    /// Shows or hides the lane's editors and stores the new state in the grid.
    Q_INVOKABLE void toggleExpanded();

    /// Where the module strip stands: points scrolled from its start. The strip's view writes
    /// it as it scrolls.
    double stripOffset() const { return offset; }
    void setStripOffset(double offset);
    /// The position of the module that the grid change which made this lane brought into the
    /// grid (added, inserted, duplicated or replacing another), for the strip to bring into
    /// view; -1: none, or the strip no longer follows it.
    int revealedModule() const { return revealed; }
    /// The grid's view model, before anyone sees the lane: where its strip starts and the
    /// module it reveals.
    void setStripPlace(double offset, int revealedModule);
    /// The strip was scrolled away from the revealed module: a strip made again (the lane
    /// collapsed and expanded) starts where it stands.
    void forgetRevealedModule() { revealed = -1; }

    /// A debugging aid: the lane's name, type and selected routing choices.
    QString debugDescription() const;

Q_SIGNALS:
    void inputChanged();
    void outputChanged();
    void isExpandedChanged();

private:
    int typeValue() const { return static_cast<int>(laneType); }

    int index;
    int indexInType;
    ModuleLaneType laneType;
    std::vector<std::shared_ptr<VemoModule>> moduleObjects;
    QList<QObject*> moduleViewModels;
    LaneRouting inputRouting;
    LaneRouting outputRouting;
    bool expanded;
    QStringList inputChoiceNames;
    QStringList outputChoiceNames;
    QPointer<ModuleGrid> grid;
    int inputCount = 0;
    int outputCount = 0;
    double offset = 0;
    int revealed = -1;
};

} // namespace vemo
