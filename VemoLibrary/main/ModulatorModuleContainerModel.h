#pragma once

#include "VemoLibrary/controls/ControlMeasures.h"
#include "VemoLibrary/main/ModuleViewModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace vemo {

/// The rules of the frame a modulator's editor is built in: two pages, the editor's own
/// ("Modulator") and its target list ("Targets"), chosen in a page selector beside the handle
/// that drags the modulator onto a parameter. The frame is as wide as the shown page; a narrow
/// editor page hides its own tab from the selector (it shows "Targets" alone) and, below 8.5 u,
/// also the handle. Both pages have the same height, so switching never changes the module's
/// height. The selected page is view state: a new frame starts on "Modulator". Main thread only.
class ModulatorModuleContainerModel : public ControlMeasures {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(ModuleViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    /// The width of the editor's own page, points.
    Q_PROPERTY(double modulatorPageWidth READ modulatorPageWidth WRITE setModulatorPageWidth NOTIFY
                   layoutChanged)
    Q_PROPERTY(double moduleHeight READ moduleHeight WRITE setModuleHeight NOTIFY layoutChanged)
    /// The window's ModulationLinksViewModel, whose private key the handle's drags carry.
    Q_PROPERTY(QObject* modulationLinks READ modulationLinks WRITE setModulationLinks NOTIFY
                   modulationLinksChanged)
    /// 0 the editor's page ("Modulator"), 1 the targets ("Targets").
    Q_PROPERTY(int selectedTab READ selectedTab WRITE setSelectedTab NOTIFY layoutChanged)

    /// The targets page is shown.
    Q_PROPERTY(bool isTargetsTab READ isTargetsTab NOTIFY layoutChanged)
    /// "Modulator", "Targets": the page selector's titles.
    Q_PROPERTY(QStringList tabTitles READ tabTitles CONSTANT)
    /// The editor's page is narrower than 11 u.
    Q_PROPERTY(bool isNarrow READ isNarrow NOTIFY layoutChanged)
    /// The width the module frame gives the shown page: the editor's own, or 23 u for targets.
    Q_PROPERTY(double contentWidth READ contentWidth NOTIFY layoutChanged)
    /// 11 u; 5 u on a narrow editor's own page.
    Q_PROPERTY(double selectorWidth READ selectorWidth NOTIFY layoutChanged)
    /// The tab the selector leaves out while it is selected: "Modulator" (0) when narrow, else -1.
    Q_PROPERTY(int itemToHide READ itemToHide NOTIFY layoutChanged)
    /// On the targets page, or for an editor page of at least 8.5 u.
    Q_PROPERTY(bool showsHandle READ showsHandle NOTIFY layoutChanged)
    /// The header's horizontal offset: −(3 u − 1.875 u) / 4 with the handle, else 0.
    Q_PROPERTY(double headerOffset READ headerOffset NOTIFY layoutChanged)
    /// The height of either page: module height − touch target − 2 (touch target − 2.25 u).
    Q_PROPERTY(double pageHeight READ pageHeight NOTIFY layoutChanged)

    /// The drag's payload, {"address":{"rawValue":n}} of the module's address.
    Q_PROPERTY(QString modulatorInfo READ modulatorInfo NOTIFY viewModelChanged)
    /// The module's display name, shown in the drag preview.
    Q_PROPERTY(QString displayName READ displayName NOTIFY displayNameChanged)
    /// The payload's drag type and this window's key; the type alone without a window.
    Q_PROPERTY(QStringList dragKeys READ dragKeys NOTIFY modulationLinksChanged)

public:
    static constexpr int modulatorTab = 0;
    static constexpr int targetsTab = 1;

    explicit ModulatorModuleContainerModel(QObject* parent = nullptr);

    ModuleViewModel* viewModel() const { return model.data(); }
    void setViewModel(ModuleViewModel* viewModel);
    double modulatorPageWidth() const { return pageWidth; }
    void setModulatorPageWidth(double width);
    double moduleHeight() const { return frameHeight; }
    void setModuleHeight(double height);
    QObject* modulationLinks() const { return links.data(); }
    void setModulationLinks(QObject* modulationLinks);
    int selectedTab() const { return tab; }
    /// Any value but 1 selects the editor's page.
    void setSelectedTab(int tab);

    QStringList tabTitles() const;
    bool isNarrow() const;
    double contentWidth() const;
    double selectorWidth() const;
    int itemToHide() const;
    bool showsHandle() const;
    double headerOffset() const;
    double pageHeight() const;

    QString modulatorInfo() const;
    QString displayName() const;
    QStringList dragKeys() const;
    bool isTargetsTab() const { return tab == targetsTab; }

Q_SIGNALS:
    void viewModelChanged();
    void layoutChanged();
    void modulationLinksChanged();
    void displayNameChanged();

private:
    bool isTargets() const { return tab == targetsTab; }

    QPointer<ModuleViewModel> model;
    QPointer<QObject> links;
    QMetaObject::Connection nameConnection;
    double pageWidth = 0.0;
    double frameHeight = 288.0;
    int tab = modulatorTab;
};

} // namespace vemo
