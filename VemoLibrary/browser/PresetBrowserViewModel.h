#pragma once

#include "VemoLibrary/browser/PresetBrowserAction.h"
#include "VemoLibrary/model/HelpDocument.h"
#include "VemoLibrary/model/VemoError.h"
#include "VemoLibrary/presets/PresetGroup.h"
#include "VemoLibrary/presets/PresetPath.h"
#include "VemoLibrary/screens/ConfirmationDialogViewModel.h"
#include "VemoLibrary/screens/ErrorAlertModifier.h"
#include "VemoLibrary/theme/DocumentHelpViewModel.h"
#include "VemoLibrary/theme/MainViewInfo.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <optional>
#include <vector>

namespace vemo {

class PresetManager;

/// The one model of a window's preset selector and browser: the state of preset management in
/// the interface (the error to show, the pending file import and export, the search text, the
/// pending name-entry request, the help page) and every operation the user starts, each turned
/// into calls on the unit's preset store; operations never throw, failures go to `error`. It
/// also derives what the rows draw (groups, presets, which row is open, which one holds the
/// name entry) and runs the rows' actions, asking the window's confirmation first for the
/// destructive ones.
///
/// Made by the window's view controller once the unit is there; it keeps the store (and with
/// it the unit) alive for its own life. The store's updates and errors arrive queued. Main
/// thread only.
class PresetBrowserViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The preset browser's model is made by the window's view controller")

    /// The pending name-entry request as {"action": the action's number, "initialText",
    /// "group": the group's raw value}, or null.
    Q_PROPERTY(QVariant textInputModel READ textInputModelVariant NOTIFY textInputModelChanged)
    /// The pending request is a save or save-and-export: the selector shows the name entry.
    Q_PROPERTY(bool isSaveEntryRequested READ isSaveEntryRequested NOTIFY textInputModelChanged)
    /// The pending request is a new group: the search row shows the name entry.
    Q_PROPERTY(bool isCreateGroupEntryRequested READ isCreateGroupEntryRequested NOTIFY
                   textInputModelChanged)
    /// The pending request asks the search field for the focus.
    Q_PROPERTY(bool isSearchRequested READ isSearchRequested NOTIFY textInputModelChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    /// A name entry is on screen: Escape cancels it rather than clearing the search.
    Q_PROPERTY(bool isNameEntryShown READ isNameEntryShown NOTIFY nameEntryShownChanged)
    /// The alert of preset management: up while `error` is set; taking it down clears it.
    Q_PROPERTY(vemo::ErrorAlertModifier* errorAlert READ errorAlert CONSTANT)
    Q_PROPERTY(bool isImporterPresented READ isImporterPresented WRITE setImporterPresented NOTIFY
                   importerChanged)
    Q_PROPERTY(bool isExporterPresented READ isExporterPresented WRITE setExporterPresented NOTIFY
                   exporterChanged)
    /// The export copies the file mover moves, as file URLs.
    Q_PROPERTY(QList<QUrl> exporterUrls READ exporterUrls NOTIFY exporterChanged)
    /// The preset management help while it is shown, else null.
    Q_PROPERTY(vemo::DocumentHelpViewModel* help READ help NOTIFY helpChanged)
    /// The file type the importer offers: the preset MIME type, never empty.
    Q_PROPERTY(QStringList presetContentTypes READ presetContentTypes CONSTANT)
    /// The importer's name filters ("Vemo Presets (*.vemo)").
    Q_PROPERTY(QStringList presetNameFilters READ presetNameFilters CONSTANT)

    // Read from the store; announced with every update the store sends.
    Q_PROPERTY(bool isLastPresetSelected READ isLastPresetSelected NOTIFY changed)
    /// The name part of the selected preset's path: the selector's title.
    Q_PROPERTY(QString selectedPresetName READ selectedPresetName NOTIFY changed)
    /// The starter presets as the title menu lists them: [{name, symbol}].
    Q_PROPERTY(QVariantList starterPresets READ starterPresets NOTIFY changed)
    /// What the browser list draws, one entry per shown group: {group (raw value), name,
    /// isOpen, isSelected, isRenaming, hasActionsMenu, chevronOpacity, isSeparatorHidden,
    /// presets: [{name, isSelected, isLast, isRenaming}]}.
    Q_PROPERTY(QVariantList groups READ groups NOTIFY changed)
    /// Which rows the list brings into view after a selection, as indices into `groups`:
    /// {headerGroup: the selected group's header, presetGroup and presetIndex: the selected
    /// preset's row}; -1 where there is none.
    Q_PROPERTY(QVariantMap scrollTargets READ scrollTargets NOTIFY changed)

public:
    /// A request for a name entry (or for the search field): what it is for, the text it starts
    /// with and the group that was selected when it was made. Two requests are equal when all
    /// three are (groups by raw value).
    struct TextInputModel {
        PresetBrowserAction action;
        QString initialText;
        PresetGroup group;

        friend bool operator==(const TextInputModel&, const TextInputModel&) = default;
    };

    /// The state of the file importer: the group picked files go into.
    struct Importer {
        PresetGroup group = PresetGroup::user();
        bool isPresented = false;
    };
    /// The state of the file mover: the export copies it moves.
    struct Exporter {
        QStringList urls;
        bool isPresented = false;
    };

    /// The MIME type of exchanged preset files.
    static QString presetMimeType() { return QStringLiteral("application/x-vemo-preset"); }

    /// Subscribes to the store's updates and errors; the store's current error shows at once.
    explicit PresetBrowserViewModel(std::shared_ptr<PresetManager> presetManager,
                                    QObject* parent = nullptr);
    ~PresetBrowserViewModel() override;

    PresetManager& presetManager() const { return *store; }

    /// Where destructive actions ask first; without one they do nothing.
    void setConfirmationDialog(ConfirmationDialogViewModel* dialog) { confirmation = dialog; }
    ConfirmationDialogViewModel* confirmationDialog() const { return confirmation.data(); }

    /// At most one request is pending; assigning one asks the selector or the browser to open
    /// the entry for it, none withdraws it.
    const std::optional<TextInputModel>& textInputModel() const { return request; }
    void setTextInputModel(std::optional<TextInputModel> textInputModel);
    bool isSaveEntryRequested() const;
    bool isCreateGroupEntryRequested() const;
    bool isSearchRequested() const;

    /// The failure the error alert shows; the last failure wins.
    const std::optional<VemoError>& error() const { return alert->error(); }
    void setError(std::optional<VemoError> error);
    ErrorAlertModifier* errorAlert() const { return alert.get(); }

    const Importer& importer() const { return importState; }
    void setImporter(Importer importer);
    bool isImporterPresented() const { return importState.isPresented; }
    void setImporterPresented(bool presented);
    const Exporter& exporter() const { return exportState; }
    bool isExporterPresented() const { return exportState.isPresented; }
    void setExporterPresented(bool presented);
    QList<QUrl> exporterUrls() const;

    const QString& searchText() const { return search; }
    void setSearchText(const QString& text);
    bool isSearching() const { return !search.isEmpty(); }

    DocumentHelpViewModel* help() const { return helpPage.data(); }
    /// The popover closed.
    Q_INVOKABLE void dismissHelp();

    /// True once the user collapsed the open group. Not announced by itself: whoever writes it
    /// sends `changed()` (toggleGroup does).
    bool areAllGroupsCollapsed() const { return allGroupsCollapsed; }
    void setAreAllGroupsCollapsed(bool collapsed) { allGroupsCollapsed = collapsed; }
    /// How many name entries are on screen: one being rebuilt in a new row keeps its request.
    int shownEntryCount() const { return shownEntries; }
    bool isNameEntryShown() const { return shownEntries > 0; }
    void noteEntryShown(bool shown);

    /// The change notice every reader of the store's lists and selection follows.
    void sendChangeNotice() { Q_EMIT changed(); }

    // Queries.

    /// The group's listed names in the store's order, only those containing the search text
    /// (any letter case) while one is set; empty when the store lists none.
    QStringList presets(const PresetGroup& group) const;
    bool isLastPresetSelected() const;
    static QStringList presetContentTypes();
    static QStringList presetNameFilters();
    QString selectedPresetName() const;
    QVariantList starterPresets() const;
    QVariantList groups() const;
    QVariantMap scrollTargets() const;
    /// The content offset that brings an item into view with the least scrolling.
    Q_INVOKABLE static double containOffset(double contentY, double viewHeight, double itemY,
                                            double itemHeight);

    /// The group actions a group's menu offers: Import; Export while it has presets (a group
    /// that is not selected counts as having some); Rename unless it is User; Empty User for
    /// User, else Delete. Factory groups offer none.
    std::vector<PresetBrowserAction> groupActions(const PresetGroup& group) const;
    /// A preset's actions, by the kind of the preset's own group: Factory Preset alone (menu) or
    /// nothing (swipe) in a factory group; else Export, Rename, Delete (menu) or the reverse
    /// (swipe).
    static std::vector<PresetBrowserAction> presetActions(const PresetGroup& group,
                                                          PresetActionType type);

    /// The group is selected and not collapsed.
    bool isGroupOpen(const PresetGroup& group) const;
    /// Whether the header of that group shows the rename entry.
    bool isRenamingGroup(const PresetGroup& group) const;
    /// Whether that preset row shows the rename entry: only the row whose group and name are
    /// the request's.
    bool isRenamingPreset(const PresetGroup& group, const QString& name) const;

    // Operations: each calls the store; a failure goes to `error`.

    void savePreset(const QString& name);
    void saveAndExportPreset(const QString& name);
    void exportPreset(const PresetPath& path);
    void exportGroup(const PresetGroup& group);
    void renamePreset(const PresetPath& path, const QString& name);
    void deletePreset(const PresetPath& path);
    void selectPreset(const PresetPath& path);
    void createGroup(const QString& name);
    void renameGroup(const PresetGroup& group, const QString& name);
    void deleteGroup(const PresetGroup& group);
    /// Watches the group's folder (or stops watching for a factory group), stores the
    /// selection and sends the update; a failed watch changes nothing.
    void selectGroup(const PresetGroup& group);
    /// Copies a file opened from outside (a command-line argument, a file dropped on the window)
    /// into the selected group and loads it.
    void importPreset(const QString& file);
    void importPresets(const QStringList& files, const PresetGroup& group);
    Q_INVOKABLE void selectPreviousPreset();
    /// Nothing at the store's last preset.
    Q_INVOKABLE void selectNextPreset();
    Q_INVOKABLE void selectRandomPreset();
    /// `help` becomes the preset management help.
    Q_INVOKABLE void showHelp();
    static HelpDocument presetManagementHelp();

    // What the views forward (groups as raw values, actions as numbers).

    /// The title menu's save entries: a save (or save-and-export) request starting with the
    /// selected preset's name.
    Q_INVOKABLE void requestSave(bool andExport);
    /// The title menu's search entry: a search request, then the browser opens.
    Q_INVOKABLE void requestPresetSearch(vemo::MainViewInfo* mainViewInfo);
    /// The group menu's "Create Group": a request for a new group's name.
    Q_INVOKABLE void requestCreateGroup();
    /// The search field took a search request.
    Q_INVOKABLE void consumeSearchRequest();
    /// A starter preset from the title menu.
    Q_INVOKABLE void selectStarterPreset(const QString& name);
    /// A tap on a preset row.
    Q_INVOKABLE void selectGroupedPreset(const QStringList& group, const QString& name);
    /// A tap on a group header: a closed group (or any after a collapse) is selected and
    /// opened; the open one collapses and stays selected.
    Q_INVOKABLE void toggleGroup(const QStringList& group);
    /// A menu's entries: [{action, title, symbol, isDestructive, isEnabled}]. A group's menu
    /// ends with "Create Group", marked isSectionStart; a factory group has no menu.
    Q_INVOKABLE QVariantList groupActionEntries(const QStringList& group) const;
    Q_INVOKABLE QVariantList presetActionEntries(const QStringList& group, bool swipe) const;
    /// A group menu entry (its "Create Group" included).
    Q_INVOKABLE void performGroupAction(const QStringList& group, int action);
    Q_INVOKABLE void performPresetAction(const QStringList& group, const QString& name, int action);
    /// The importer's completion: the group is selected, then the files go into it. An error
    /// reported by the importer shows "Preset Import Failed".
    Q_INVOKABLE void importerFinished(const QList<QUrl>& files);
    Q_INVOKABLE void importerFailed(const QString& description);
    /// The file mover's completion: it copies the export copies into the chosen folder without
    /// replacing anything there (a taken name gets " 2", " 3"...), then asks for a review; a
    /// failure shows "Preset Export Failed".
    Q_INVOKABLE void exporterFinished(const QUrl& folder);
    Q_INVOKABLE void exporterFailed(const QString& description);

    /// What a group's header and actions show for an entry of `groups`.
    static QVariantList actionEntries(const std::vector<PresetBrowserAction>& actions);

Q_SIGNALS:
    void textInputModelChanged();
    void searchTextChanged();
    void nameEntryShownChanged();
    void importerChanged();
    void exporterChanged();
    void helpChanged();
    /// The store's lists or selection changed, or a row's open state did.
    void changed();
    /// The selected preset is another one (the list brings it into view).
    void selectedPresetPathChanged();

private:
    QVariant textInputModelVariant() const;
    /// Runs a store operation; true on success, else the failure is in `error`.
    template <class F> bool perform(F&& operation);
    void presentExporter(QStringList urls);
    void storeDidUpdate();
    /// A review request in a later turn of the main loop.
    static void requestReviewLater();

    std::shared_ptr<PresetManager> store;
    std::unique_ptr<ErrorAlertModifier> alert;
    QPointer<ConfirmationDialogViewModel> confirmation;
    std::optional<TextInputModel> request;
    Importer importState;
    Exporter exportState;
    QString search;
    QPointer<DocumentHelpViewModel> helpPage;
    bool allGroupsCollapsed = false;
    int shownEntries = 0;
    /// The selection last announced.
    PresetPath announcedPath = PresetPath::restoredState(QString());
};

} // namespace vemo
