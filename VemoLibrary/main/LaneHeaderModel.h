#pragma once

#include "VemoLibrary/grid/LaneViewModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

namespace vemo {

class ModuleGrid;

/// The rules of a lane's header and of its add-module button: whether the header fits one row,
/// the chevron's menu, the lane menu (Insert, Convert to, Duplicate, Delete) and the module type
/// menu of the lane's type. Every edit goes to the lane's grid with the lane's index; with the
/// lane view model gone (the grid changed meanwhile) every action does nothing. Main thread only.
class LaneHeaderModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    /// The lane's LaneViewModel.
    Q_PROPERTY(QObject* viewModel READ viewModelObject WRITE setViewModel NOTIFY viewModelChanged)
    /// The width the lane offers the header and the theme's measures, points.
    Q_PROPERTY(
        double availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY measuresChanged)
    Q_PROPERTY(double unitLength READ unitLength WRITE setUnitLength NOTIFY measuresChanged)
    Q_PROPERTY(double touchTarget READ touchTarget WRITE setTouchTarget NOTIFY measuresChanged)
    /// The width of the one-row layout: chevron, input, arrow, name, arrow, output, menu.
    Q_PROPERTY(double oneRowWidth READ oneRowWidth NOTIFY measuresChanged)
    /// Whether the header takes two rows: the one row does not fit.
    Q_PROPERTY(bool usesTwoRows READ usesTwoRows NOTIFY measuresChanged)
    /// The chevron's one menu entry: "Collapse All Lanes" on an expanded lane, else "Expand All
    /// Lanes", with its symbol.
    Q_PROPERTY(QVariantMap chevronMenuEntry READ chevronMenuEntry NOTIFY expansionChanged)
    /// The add-module button's type menu (a moduleTypeMenu row) over the lane type's categories.
    Q_PROPERTY(QVariantMap addModuleMenu READ addModuleMenu NOTIFY viewModelChanged)

public:
    /// Ids of the lane menu's entries; a lane type's number is added to the submenus' ids.
    enum EntryId { insertBase = 100, convertBase = 200, duplicateId = 1, deleteId = 2 };

    explicit LaneHeaderModel(QObject* parent = nullptr);

    LaneViewModel* viewModel() const { return lane.data(); }
    void setViewModel(QObject* viewModel);
    double availableWidth() const { return width; }
    void setAvailableWidth(double width);
    double unitLength() const { return unit; }
    void setUnitLength(double length);
    double touchTarget() const { return target; }
    void setTouchTarget(double length);

    double oneRowWidth() const { return 4 * target + 27.0 * unit; }
    bool usesTwoRows() const { return width < oneRowWidth(); }
    QVariantMap chevronMenuEntry() const;
    QVariantMap addModuleMenu() const;

    /// The lane menu's rows as they stand now (the lane count is read each time): "Insert" and
    /// "Duplicate" only while the grid holds 15 lanes or fewer.
    Q_INVOKABLE QVariantList laneMenu() const;
    /// Performs the lane menu's entry with that id, a main-loop turn later.
    Q_INVOKABLE void activate(int id);
    /// The chevron menu's entry: every lane collapses when this one is expanded, else expands.
    Q_INVOKABLE void setAllLanesExpanded();
    /// Appends a module of that type number to the lane, a main-loop turn later.
    Q_INVOKABLE void addModule(int typeId);

Q_SIGNALS:
    void viewModelChanged();
    void measuresChanged();
    void expansionChanged();

private:
    QObject* viewModelObject() const { return lane.data(); }
    ModuleGrid* grid() const;

    QPointer<LaneViewModel> lane;
    QMetaObject::Connection expansion;
    double width = 0;
    double unit = 16;
    double target = 44;
};

} // namespace vemo
