#pragma once

#include "VemoLibrary/main/ModuleViewModel.h"
#include "VemoLibrary/theme/DocumentHelpViewModel.h"
#include "VemoLibrary/theme/MainViewInfo.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

namespace vemo {

/// The rules of the frame every module editor is shown in: its size from the theme's measures,
/// the editor's content width and whether the module is expanded; whether the power toggle shows
/// and the content is disabled; the lab badge; the module menu (Insert, Replace, Duplicate,
/// Rename, Help, Delete) and the help popover it opens. Made by the frame itself, so a frame
/// built anew starts with its help closed. Main thread only.
class ModuleContainerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(ModuleViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    /// The editor's content width, points.
    Q_PROPERTY(double contentWidth READ contentWidth WRITE setContentWidth NOTIFY measuresChanged)
    /// The theme's measures, points.
    Q_PROPERTY(double unitLength READ unitLength WRITE setUnitLength NOTIFY measuresChanged)
    Q_PROPERTY(double touchTarget READ touchTarget WRITE setTouchTarget NOTIFY measuresChanged)
    Q_PROPERTY(double moduleHeight READ moduleHeight WRITE setModuleHeight NOTIFY measuresChanged)
    /// The window state the Rename item writes; may be null.
    Q_PROPERTY(MainViewInfo* mainViewInfo READ mainViewInfo WRITE setMainViewInfo NOTIFY
                   mainViewInfoChanged)

    Q_PROPERTY(bool isExpanded READ isExpanded NOTIFY stateChanged)
    Q_PROPERTY(bool isGestureActive READ isGestureActive NOTIFY stateChanged)
    Q_PROPERTY(double width READ width NOTIFY stateChanged)
    Q_PROPERTY(double height READ height NOTIFY measuresChanged)
    /// The gap around the module box and after the content.
    Q_PROPERTY(double inset READ inset NOTIFY measuresChanged)
    /// The width of the coloured strip behind the toggle, title and menu button.
    Q_PROPERTY(double stripColorWidth READ stripColorWidth NOTIFY measuresChanged)
    /// The strip colour's opacity: half while a gesture runs.
    Q_PROPERTY(double stripOpacity READ stripOpacity NOTIFY stateChanged)
    Q_PROPERTY(bool showsPowerToggle READ showsPowerToggle NOTIFY stateChanged)
    Q_PROPERTY(bool isContentDisabled READ isContentDisabled NOTIFY stateChanged)
    Q_PROPERTY(bool showsLabBadge READ showsLabBadge NOTIFY stateChanged)
    /// The title's box before its quarter turn: the strip's height between toggle and menu.
    Q_PROPERTY(double titleWidth READ titleWidth NOTIFY measuresChanged)
    /// The rename field's gap to the title box's long sides: it sits inside the strip colour.
    Q_PROPERTY(double renameFieldInset READ renameFieldInset NOTIFY measuresChanged)
    /// The power toggle's square (outline) and its fill, which shows only while the module is on.
    Q_PROPERTY(double powerSquareSize READ powerSquareSize NOTIFY measuresChanged)
    Q_PROPERTY(double powerSquareRadius READ powerSquareRadius NOTIFY measuresChanged)
    Q_PROPERTY(double powerFillSize READ powerFillSize NOTIFY stateChanged)

    /// The Insert and Replace submenus (moduleTypeMenu rows) over the lane type's categories.
    Q_PROPERTY(QVariantMap insertMenu READ insertMenu NOTIFY viewModelChanged)
    Q_PROPERTY(QVariantMap replaceMenu READ replaceMenu NOTIFY viewModelChanged)

    /// The help page while the popover is up; null otherwise.
    Q_PROPERTY(DocumentHelpViewModel* help READ help NOTIFY helpChanged)
    Q_PROPERTY(bool isHelpPresented READ isHelpPresented NOTIFY helpChanged)
    /// Where the popover points, in the frame's coordinates: the bottom of the strip.
    Q_PROPERTY(QRectF helpAnchor READ helpAnchor NOTIFY measuresChanged)

public:
    explicit ModuleContainerModel(QObject* parent = nullptr);

    ModuleViewModel* viewModel() const { return model.data(); }
    void setViewModel(ModuleViewModel* viewModel);
    double contentWidth() const { return content; }
    void setContentWidth(double width);
    double unitLength() const { return unit; }
    void setUnitLength(double length);
    double touchTarget() const { return target; }
    void setTouchTarget(double length);
    double moduleHeight() const { return frameHeight; }
    void setModuleHeight(double height);
    MainViewInfo* mainViewInfo() const { return info.data(); }
    void setMainViewInfo(MainViewInfo* mainViewInfo);

    bool isExpanded() const;
    bool isGestureActive() const;
    /// Strip alone while collapsed; strip, content and two insets while expanded.
    double width() const;
    double height() const { return frameHeight; }
    double inset() const { return (target - 2.25 * unit) / 2.0; }
    double stripColorWidth() const { return 2.25 * unit; }
    double stripOpacity() const { return isGestureActive() ? 0.5 : 1.0; }
    /// The power control is bound to a parameter.
    bool showsPowerToggle() const;
    /// While the power control is bound and its value is not at least 0.5 (NaN is off).
    bool isContentDisabled() const;
    bool showsLabBadge() const;
    double titleWidth() const { return frameHeight - 2.0 * target; }
    double renameFieldInset() const { return inset() + 0.25 * unit; }
    double powerSquareSize() const { return 1.125 * unit; }
    double powerSquareRadius() const { return 0.25 * unit; }
    double powerFillSize() const;
    QVariantMap insertMenu() const;
    QVariantMap replaceMenu() const;
    DocumentHelpViewModel* help() const { return helpPage; }
    bool isHelpPresented() const { return helpPage != nullptr; }
    QRectF helpAnchor() const { return {0.0, frameHeight - target, 2.25 * unit, target}; }

    /// A new module of the type takes this module's place; this one and those after it move on
    /// one. Nothing when the module is not in the grid.
    Q_INVOKABLE void insertModule(int moduleTypeNumber);
    /// The module leaves (with its links and kernel) and a new one of the type takes its place.
    Q_INVOKABLE void replaceModule(int moduleTypeNumber);
    /// A copy right after the module.
    Q_INVOKABLE void duplicateModule();
    /// The window hides the musical keyboard while typing, then the title turns into a field.
    Q_INVOKABLE void renameModule();
    Q_INVOKABLE void presentHelp();
    Q_INVOKABLE void dismissHelp();
    /// Removes the module at once; there is no confirmation.
    Q_INVOKABLE void deleteModule();

Q_SIGNALS:
    void viewModelChanged();
    void measuresChanged();
    void mainViewInfoChanged();
    void stateChanged();
    void helpChanged();

private:
    ModuleGrid* grid() const;
    void followViewModel();
    /// Stores a measure; the size and the state follow it.
    void setMeasure(double& measure, double value);

    QPointer<ModuleViewModel> model;
    QPointer<MainViewInfo> info;
    double content = 0.0;
    double unit = 16.0;
    double target = 44.0;
    double frameHeight = 288.0;
    DocumentHelpViewModel* helpPage = nullptr;
    QList<QMetaObject::Connection> connections;
};

} // namespace vemo
