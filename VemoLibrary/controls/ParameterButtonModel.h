#pragma once

#include "VemoLibrary/controls/ControlMeasures.h"
#include "VemoLibrary/controls/ParameterMenuSection.h"
#include "VemoLibrary/controls/ParameterViewModel.h"
#include "VemoLibrary/controls/PerformSlots.h"
#include "VemoLibrary/controls/SourceModulatorsViewModel.h"
#include "VemoLibrary/grid/ModulationLinksViewModel.h"
#include "VemoLibrary/theme/MainViewInfo.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>
#include <vector>

namespace vemo {

/// The logic of the label beside a slider, dial or stepper that names the parameter and shows
/// its value: its menu, rebuilt from the current state at each opening; the typed value and the
/// perform slot's title typed in place; and the modulation target it opens the modulator list
/// for.
///
/// The menu: for a parameter of the unit, the perform slots (a submenu assigning, moving,
/// replacing and clearing this parameter's slot, or, on a perform slot's own button, "Rename"
/// and "Unassign") and "Edit Modulation" when modulation links are at hand; then, for any
/// value, "Triplet" and "Dotted" for a sync offset, one "Set to" entry per preset value the
/// value reads, and "Enter Value". Slot changes are writes of the unit's perform slots, which
/// the perform strip follows a main-loop turn later.
///
/// The label is `labelWidth` wide (5 u when none is given) and a touch target high; the whole
/// of it opens the menu.
class ParameterButtonModel : public ControlMeasures {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(vemo::ParameterViewModel* parameter READ parameter WRITE setParameter NOTIFY
                   parameterChanged)
    /// The perform slot whose button this is (0 ... 7), or −1 for an ordinary parameter button.
    Q_PROPERTY(int performSlot READ performSlot WRITE setPerformSlot NOTIFY performSlotChanged)
    Q_PROPERTY(vemo::PerformSlots* perform READ perform WRITE setPerform NOTIFY performChanged)
    Q_PROPERTY(vemo::MainViewInfo* mainViewInfo READ mainViewInfo WRITE setMainViewInfo NOTIFY
                   mainViewInfoChanged)
    /// The window's ModulationLinksViewModel, or null: then no "Edit Modulation".
    Q_PROPERTY(QObject* modulationLinks READ modulationLinksObject WRITE setModulationLinksObject
                   NOTIFY modulationLinksChanged)
    /// Preset value texts offered as "Set to" entries.
    Q_PROPERTY(QStringList defaultParameterValues READ defaultParameterValues WRITE
                   setDefaultParameterValues NOTIFY defaultParameterValuesChanged)
    /// "Enter Value" also hides the musical keyboard while the typing keyboard is up.
    Q_PROPERTY(bool hideMusicalKeyboard READ hideMusicalKeyboard WRITE setHideMusicalKeyboard NOTIFY
                   hideMusicalKeyboardChanged)
    /// The label's width in points as its owner gives it; 0 (or less) for the default.
    Q_PROPERTY(double labelWidth READ labelWidth WRITE setLabelWidth NOTIFY labelWidthChanged)
    /// The label's size: `labelWidth`, or 5 u, by the touch target.
    Q_PROPERTY(double width READ width NOTIFY sizeChanged)
    Q_PROPERTY(double height READ height NOTIFY sizeChanged)
    /// The typing keyboard of the value field (Qt::InputMethodHints): numbers and punctuation
    /// for a numeric value, the default keyboard for a list; no word completion either way.
    Q_PROPERTY(int valueInputHints READ valueInputHints NOTIFY valueInputHintsChanged)
    /// The modulator list of this parameter is open.
    Q_PROPERTY(bool hasSourceModulators READ hasSourceModulators NOTIFY sourceModulatorsChanged)
    /// The drag type of a modulator's handle.
    Q_PROPERTY(QString modulatorDragType READ modulatorDragType CONSTANT)
    /// The list of this parameter's modulators while it is open; null otherwise.
    Q_PROPERTY(vemo::SourceModulatorsViewModel* sourceModulatorsViewModel READ
                   sourceModulatorsViewModel NOTIFY sourceModulatorsChanged)
    /// This perform slot's title is being edited.
    Q_PROPERTY(bool isRenaming READ isRenaming NOTIFY isRenamingChanged)
    /// The menu of the last rebuildMenu(): a list of {"kind": "section", "entries" (in place,
    /// without separators) or "submenu", "title", "icon", "entries": [{"id", "title", "icon",
    /// "checked", "enabled"}]}.
    Q_PROPERTY(QVariantList menu READ menuVariant NOTIFY menuChanged)
    /// The same menu as the rows a view adds one by one (see menuRows()); entry ids as for
    /// activate().
    Q_PROPERTY(QVariantList menuRows READ menuRowsVariant NOTIFY menuChanged)

public:
    explicit ParameterButtonModel(QObject* parent = nullptr);

    ParameterViewModel* parameter() const { return model; }
    void setParameter(ParameterViewModel* parameter);
    int performSlot() const { return slot; }
    void setPerformSlot(int performSlot);
    PerformSlots* perform() const { return performModel; }
    void setPerform(PerformSlots* perform);
    MainViewInfo* mainViewInfo() const { return windowInfo; }
    void setMainViewInfo(MainViewInfo* mainViewInfo);
    ModulationLinksViewModel* modulationLinks() const { return links; }
    void setModulationLinks(ModulationLinksViewModel* modulationLinks);
    QStringList defaultParameterValues() const { return presetValues; }
    void setDefaultParameterValues(const QStringList& values);
    bool hideMusicalKeyboard() const { return hideKeyboard; }
    void setHideMusicalKeyboard(bool hide);
    double labelWidth() const { return givenLabelWidth; }
    void setLabelWidth(double labelWidth);
    double width() const { return labelWidthFor(givenLabelWidth, unitLength()); }
    double height() const { return touchTarget(); }
    /// The width of a label given `labelWidth` (none when 0, negative or not finite): 5 u.
    static double labelWidthFor(double labelWidth, double unitLength);
    int valueInputHints() const;

    /// The target whose modulators are listed, kept until dismissed.
    std::optional<ModulationLinks::Target> sourceModulators() const { return target; }
    bool hasSourceModulators() const { return target.has_value(); }
    SourceModulatorsViewModel* sourceModulatorsViewModel() const { return sources; }
    static QString modulatorDragType();
    Q_INVOKABLE void dismissSourceModulators();

    /// A modulator's handle was dropped on the control with these drag keys and this payload
    /// ({"address":{"rawValue":n}}): links the modulator to this parameter and opens the list
    /// of its modulators. Refused (false, nothing changes) without this window's key, without
    /// a bound parameter, or for a payload that does not decode. A parameter whose module is
    /// not among the linked modules takes the drop, links nothing and closes the list.
    Q_INVOKABLE bool dropModulator(const QStringList& dragKeys, const QString& modulatorInfo);
    /// Whether a drag with these keys may end here: it carries a modulator of this window.
    Q_INVOKABLE bool acceptsModulatorDrag(const QStringList& dragKeys) const;
    bool isRenaming() const;

    /// Builds the menu from the state at this moment.
    Q_INVOKABLE void rebuildMenu();
    const std::vector<ParameterMenuSection>& menuSections() const { return sections; }
    /// Runs the entry of the last built menu with that id (entries are numbered in menu order
    /// from 0); an unknown id does nothing.
    Q_INVOKABLE void activate(int entryId);

    /// The value field was submitted: a text that is not empty goes to the view model; text
    /// input ends either way.
    Q_INVOKABLE void submitValueText(const QString& text);
    /// The value field lost focus: text input ends, nothing is committed.
    Q_INVOKABLE void endValueTextInput();
    /// The slot's title field was submitted: a title that is not empty is stored with the
    /// slot's parameter; text input ends either way.
    Q_INVOKABLE void submitRename(const QString& title);
    /// The title field lost focus: renaming ends.
    Q_INVOKABLE void endRename();

Q_SIGNALS:
    void parameterChanged();
    void performSlotChanged();
    void performChanged();
    void mainViewInfoChanged();
    void modulationLinksChanged();
    void defaultParameterValuesChanged();
    void hideMusicalKeyboardChanged();
    void labelWidthChanged();
    void sizeChanged();
    void valueInputHintsChanged();
    void sourceModulatorsChanged();
    void isRenamingChanged();
    void menuChanged();

private:
    QObject* modulationLinksObject() const;
    void setModulationLinksObject(QObject* object);
    QVariantList menuVariant() const;
    QVariantList menuRowsVariant() const;
    ParameterMenuSection performSubmenu(AUParameterViewModel* parameter) const;
    ParameterMenuSection performSlotSection() const;
    ParameterMenuSection keyboardSection() const;
    void editModulation();
    void setSourceModulators(std::optional<ModulationLinks::Target> newTarget);

    QPointer<ParameterViewModel> model;
    int slot = -1;
    QPointer<PerformSlots> performModel;
    QPointer<MainViewInfo> windowInfo;
    QPointer<ModulationLinksViewModel> links;
    QStringList presetValues;
    bool hideKeyboard = false;
    double givenLabelWidth = 0.0;
    std::optional<ModulationLinks::Target> target;
    SourceModulatorsViewModel* sources = nullptr;
    std::vector<ParameterMenuSection> sections;
};

} // namespace vemo
