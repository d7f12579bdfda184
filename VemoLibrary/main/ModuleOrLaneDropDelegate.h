#pragma once

#include "VemoLibrary/grid/ModuleGrid.h"
#include "VemoLibrary/grid/ModuleGridViewModel.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace vemo {

/// The drop side of one module's place in a lane, and its drop hint. A module dragged over it
/// becomes the module drag's target, a lane dragged over it the lane drag's target (told apart
/// by the drag's keys); a drop asks the grid's view model to perform it. Only drags that
/// started in this window count: a drag from another window carries another window key and is
/// refused, since the drag state would name what this window dragged last.
///
/// The place dims to half opacity while it is the target of a module drag whose module its
/// lane admits (its own place included). It dims as one picture: its view lays what lies behind
/// it over the whole place at the veil's opacity, which over a plain background shows exactly
/// the place at that opacity. Dimming each item of the place on its own would let the items
/// behind show through those in front (the boxes behind an editor's labels), and a layer is
/// left black by Qt 6.4's software renderer wherever nothing covers it.
///
/// In its lane form (`isLaneForm`) it is the drop side of a whole lane panel instead: a lane
/// dragged over it becomes the lane drag's target, a module only counts while the lane holds
/// none (it then lands at position 0), and `laneOpacity` dims the panel while either hovers it
/// and may drop. Main thread only.
class ModuleOrLaneDropDelegate : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(ModuleGridViewModel* moduleGrid READ moduleGrid WRITE setModuleGrid NOTIFY
                   moduleGridChanged)
    Q_PROPERTY(int lane READ lane WRITE setLane NOTIFY pathChanged)
    Q_PROPERTY(int position READ position WRITE setPosition NOTIFY pathChanged)
    /// 0.5 while this place is the target of an admitted module drag, else 1.
    Q_PROPERTY(double dropHintOpacity READ dropHintOpacity NOTIFY dropHintOpacityChanged)
    /// The lane form: the whole lane at `lane` (position unused).
    Q_PROPERTY(bool isLaneForm READ isLaneForm WRITE setLaneForm NOTIFY pathChanged)
    /// The lane form: whether the lane holds no module.
    Q_PROPERTY(bool isLaneEmpty READ isLaneEmpty WRITE setLaneEmpty NOTIFY pathChanged)
    /// The lane form: 0.5 while a lane drag hovers the lane, or an admitted module drag hovers
    /// it as an empty lane; else 1.
    Q_PROPERTY(double laneOpacity READ laneOpacity NOTIFY dropHintOpacityChanged)
    /// The opacity of the veil of what lies behind, laid over the place (the lane): 1 minus
    /// `dropHintOpacity` (`laneOpacity`), so 0 while nothing dims it.
    Q_PROPERTY(double dropHintVeilOpacity READ dropHintVeilOpacity NOTIFY dropHintOpacityChanged)
    Q_PROPERTY(double laneVeilOpacity READ laneVeilOpacity NOTIFY dropHintOpacityChanged)

public:
    explicit ModuleOrLaneDropDelegate(QObject* parent = nullptr);

    ModuleGridViewModel* moduleGrid() const { return grid.data(); }
    void setModuleGrid(ModuleGridViewModel* moduleGrid);
    int lane() const { return laneIndex; }
    void setLane(int lane);
    int position() const { return modulePosition; }
    void setPosition(int position);
    double dropHintOpacity() const;
    bool isLaneForm() const { return laneForm; }
    void setLaneForm(bool isLaneForm);
    bool isLaneEmpty() const { return laneEmpty; }
    void setLaneEmpty(bool isLaneEmpty);
    double laneOpacity() const;
    double dropHintVeilOpacity() const { return 1.0 - dropHintOpacity(); }
    double laneVeilOpacity() const { return 1.0 - laneOpacity(); }

    /// Whether a drag with these keys may drop here: a module or lane of this window.
    Q_INVOKABLE bool validate(const QStringList& keys) const;
    Q_INVOKABLE void entered(const QStringList& keys);
    Q_INVOKABLE void exited(const QStringList& keys);
    /// Performs the lane or module drop; false for a drag from elsewhere or a refused drop.
    Q_INVOKABLE bool perform(const QStringList& keys);

Q_SIGNALS:
    void moduleGridChanged();
    void pathChanged();
    void dropHintOpacityChanged();

private:
    static bool isLaneItem(const QStringList& keys);

    QPointer<ModuleGridViewModel> grid;
    int laneIndex = 0;
    int modulePosition = 0;
    bool laneForm = false;
    bool laneEmpty = false;
    QList<QMetaObject::Connection> connections;
};

} // namespace vemo
