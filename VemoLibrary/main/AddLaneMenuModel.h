#pragma once

#include "VemoLibrary/grid/ModuleGridViewModel.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace vemo {

/// The "Add Lane" menu under the lanes: shown while the grid holds fewer than 16 lanes, as tall
/// as a module while there is no lane; one entry per lane type, each adding a lane of that type
/// at the end. Main thread only.
class AddLaneMenuModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(
        ModuleGridViewModel* moduleGrid READ moduleGrid WRITE setModuleGrid NOTIFY lanesChanged)
    Q_PROPERTY(bool isShown READ isShown NOTIFY lanesChanged)
    Q_PROPERTY(bool isGridEmpty READ isGridEmpty NOTIFY lanesChanged)
    /// "Audio", "Instrument", "MIDI" as menu rows; an entry's id is the lane type's number.
    Q_PROPERTY(QVariantList entries READ entries CONSTANT)

public:
    explicit AddLaneMenuModel(QObject* parent = nullptr);

    ModuleGridViewModel* moduleGrid() const { return viewModel.data(); }
    void setModuleGrid(ModuleGridViewModel* moduleGrid);
    bool isShown() const;
    bool isGridEmpty() const;
    static QVariantList entries();

    /// Adds an empty lane of that type number at the end.
    Q_INVOKABLE void addLane(int typeId);

Q_SIGNALS:
    void lanesChanged();

private:
    std::size_t laneCount() const;

    QPointer<ModuleGridViewModel> viewModel;
    QMetaObject::Connection lanes;
};

} // namespace vemo
