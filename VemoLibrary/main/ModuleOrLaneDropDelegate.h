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
/// lane admits (its own place included). Main thread only.
class ModuleOrLaneDropDelegate : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(ModuleGridViewModel* moduleGrid READ moduleGrid WRITE setModuleGrid NOTIFY
                   moduleGridChanged)
    Q_PROPERTY(int lane READ lane WRITE setLane NOTIFY pathChanged)
    Q_PROPERTY(int position READ position WRITE setPosition NOTIFY pathChanged)
    /// 0.5 while this place is the target of an admitted module drag, else 1.
    Q_PROPERTY(double dropHintOpacity READ dropHintOpacity NOTIFY dropHintOpacityChanged)

public:
    explicit ModuleOrLaneDropDelegate(QObject* parent = nullptr);

    ModuleGridViewModel* moduleGrid() const { return grid.data(); }
    void setModuleGrid(ModuleGridViewModel* moduleGrid);
    int lane() const { return laneIndex; }
    void setLane(int lane);
    int position() const { return modulePosition; }
    void setPosition(int position);
    double dropHintOpacity() const;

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
    QList<QMetaObject::Connection> connections;
};

} // namespace vemo
