/*
 * Drives one inline name entry of the preset browser. appear() marks the entry shown, hides the
 * musical keyboard while typing and takes the browser's pending text-input request, prefilling and
 * focusing the field. submit() checks the typed name against the request's action, then either
 * runs the browser operation and clears the request, or refuses it through the owned alert, after
 * which the field is refocused after a delay. A save over an existing preset goes through the
 * confirmation dialog first. disappear() withdraws the request in a queued call, but only if it is
 * still the one this entry cached first.
 */
#include "VemoLibrary/browser/PresetNameEntryController.h"

#include "VemoLibrary/presets/PresetManager.h"
#include "VemoLibrary/presets/PresetNames.h"
#include "VemoLibrary/theme/MainViewInfo.h"

#include <QTimer>

#include <algorithm>

namespace vemo {

PresetNameEntryController::PresetNameEntryController(QObject* parent)
    : QObject(parent), alert(std::make_unique<ErrorAlertModifier>()) {
    // However the alert goes, the field takes the keyboard back once it has gone.
    connect(alert.get(), &ErrorAlertModifier::errorChanged, this, [this] {
        // A change that leaves the alert presented is ignored, so the refocus is not scheduled
        // while the alert is still showing.
        if (!alert->isPresented()) refocusAfterDelay();
    });
}

PresetNameEntryController::~PresetNameEntryController() = default;

void PresetNameEntryController::setViewModel(PresetBrowserViewModel* viewModel) {
    if (browser == viewModel) return;
    // Stops the previous view model's request changes from reaching this entry; a null view model
    // is left unobserved.
    disconnect(requestObserver);
    browser = viewModel;
    if (browser)
        requestObserver =
            connect(browser, &PresetBrowserViewModel::textInputModelChanged, this, [this] {
                // A hidden entry ignores request changes and picks up the current request in
                // appear() instead.
                if (isShown) requestDidChange();
            });
    Q_EMIT viewModelChanged();
    // The placeholder, centring and submit symbol all read the view model, so a new one refreshes
    // them.
    Q_EMIT requestChanged();
}

void PresetNameEntryController::setConfirmationDialog(ConfirmationDialogViewModel* dialog) {
    if (confirmation == dialog) return;
    confirmation = dialog;
    Q_EMIT confirmationDialogChanged();
}

void PresetNameEntryController::setMainViewInfo(MainViewInfo* mainViewInfo) {
    if (info == mainViewInfo) return;
    info = mainViewInfo;
    Q_EMIT mainViewInfoChanged();
}

void PresetNameEntryController::setInputText(const QString& inputText) {
    if (text == inputText) return;
    text = inputText;
    Q_EMIT inputTextChanged();
}

void PresetNameEntryController::setTextFieldFocused(bool isFocused) {
    if (focused == isFocused) return;
    focused = isFocused;
    Q_EMIT isTextFieldFocusedChanged();
}

QString PresetNameEntryController::placeholder() const {
    if (!browser || !browser->textInputModel()) return {};
    switch (browser->textInputModel()->action) {
    case PresetBrowserAction::savePreset:
    case PresetBrowserAction::saveAndExportPreset:
    case PresetBrowserAction::renamePreset:
        return QStringLiteral("Preset Name");
    case PresetBrowserAction::createGroup:
    case PresetBrowserAction::renameGroup:
        return QStringLiteral("Group Name");
    default:
        return {};
    }
}

bool PresetNameEntryController::isCentred() const {
    return browser && browser->isSaveEntryRequested();
}

QString PresetNameEntryController::submitSymbol() const {
    if (!browser || !browser->textInputModel()) return {};
    switch (browser->textInputModel()->action) {
    case PresetBrowserAction::savePreset:
    case PresetBrowserAction::renamePreset:
    case PresetBrowserAction::renameGroup:
        return QStringLiteral("square.and.arrow.down");
    case PresetBrowserAction::saveAndExportPreset:
        return QStringLiteral("square.and.arrow.up");
    case PresetBrowserAction::createGroup:
        return QStringLiteral("plus");
    default:
        return {};
    }
}

void PresetNameEntryController::appear() {
    // The guard keeps calls to noteEntryShown(true) and noteEntryShown(false) paired for this
    // entry, even if appear() is called twice.
    if (isShown) return;
    isShown = true;
    if (browser) browser->noteEntryShown(true);
    if (info) info->setShouldHideMusicalKeyboardDuringTyping(true);
    requestDidChange();
}

void PresetNameEntryController::requestDidChange() {
    Q_EMIT requestChanged();
    if (!browser) return;
    const auto& pending = browser->textInputModel();
    // Only the first request seen is kept; later ones never replace it, and disappear() compares
    // against this one.
    if (!cached) cached = pending;
    // With a pending request the field is refilled from its initial text, overwriting anything
    // typed; without one, text and focus stay as they are.
    if (pending) {
        setInputText(pending->initialText);
        setTextFieldFocused(true);
    }
}

void PresetNameEntryController::disappear() {
    if (!isShown) return;
    isShown = false;
    // Unfocusing happens even without a view model.
    setTextFieldFocused(false);
    if (!browser) return;
    browser->noteEntryShown(false);
    // Only this entry's own request is withdrawn: one that replaced it stays. Decided in a
    // later turn, so an entry that a list rebuilds in a new row keeps its request.
    QMetaObject::invokeMethod(
        browser.data(),
        [browser = browser, own = cached] {
            // The checks run when the queued call executes, not now. If an entry is shown by then,
            // or the request differs from the cached copy, nothing is withdrawn. The lambda holds
            // its own QPointer and a copy of the cached request, so it does not depend on this
            // controller still existing.
            if (browser && browser->shownEntryCount() == 0 && browser->textInputModel() == own)
                browser->setTextInputModel(std::nullopt);
        },
        Qt::QueuedConnection);
}

void PresetNameEntryController::cancel() {
    endRequest();
}

void PresetNameEntryController::endRequest() {
    setTextFieldFocused(false);
    // Focus is dropped even with no view model; with one, the request is cleared to nullopt.
    if (browser) browser->setTextInputModel(std::nullopt);
}

void PresetNameEntryController::refuse(const VemoError& error) {
    // The field loses focus while the alert is up; the errorChanged handler in the constructor
    // gives it back once the alert is gone.
    setTextFieldFocused(false);
    alert->setError(error);
}

void PresetNameEntryController::refocusAfterDelay() {
    // The timer uses this object as its context, so it is dropped if the controller is deleted
    // within the delay.
    QTimer::singleShot(refocusDelayMilliseconds, this, [this] { setTextFieldFocused(true); });
}

QStringList PresetNameEntryController::presetNames(const PresetGroup& group) const {
    QStringList names;
    // Reads the store's own list, so presets hidden by a search still count. A group with no list
    // yields an empty result. browser is not checked here; its only caller, submit(), has already
    // checked it.
    if (const PresetManager::PresetList* list = browser->presetManager().presetNames(group))
        for (const auto& [name, file] : *list) names.append(name);
    return names;
}

bool PresetNameEntryController::isCustomGroupName(const QString& name) const {
    // Only custom groups are compared, exactly and case-sensitively, so a factory group's display
    // name is not refused here.
    const auto& groups = browser->presetManager().customGroups();
    return std::any_of(groups.begin(), groups.end(),
                       [&](const PresetGroup& group) { return group.displayName() == name; });
}

void PresetNameEntryController::submit() {
    if (!browser || !browser->textInputModel()) return;
    // Copied so that pending stays valid after endRequest() clears the browser's request.
    const Request pending = *browser->textInputModel();
    // An empty name quietly ends the request instead of refusing it; this covers Return pressed
    // while the submit button is disabled.
    if (text.isEmpty()) {
        endRequest();
        return;
    }
    // Names are taken as typed: no trimming, and every comparison minds the letter case.
    const QString name = text;
    const bool isValid = presetnames::isValidName(name);
    using A = PresetBrowserAction;
    switch (pending.action) {
    case A::savePreset:
    case A::saveAndExportPreset:
        // An existing name is not refused for a save; save() asks before overwriting instead.
        if (!isValid)
            refuse(VemoError::presetSaveFailed(name));
        else
            save(pending.action == A::saveAndExportPreset);
        break;
    case A::renamePreset:
        // An unchanged name just ends the request. For example, submitting "Bass" for "Bass" ends
        // it, but "bass" goes on to the checks because comparisons mind case.
        if (name == pending.initialText) {
            endRequest();
        } else if (presetNames(pending.group).contains(name)) {
            // The request's own group: during a search the row may belong to another group
            // than the selected one, and the store's rename would replace a preset there.
            refuse(VemoError::renameFailedWithPresetNameAlreadyExists(name));
        } else if (!isValid) {
            refuse(VemoError::presetRenameFailed(pending.initialText, name));
        } else {
            browser->renamePreset(PresetPath::grouped(pending.group, pending.initialText), name);
            endRequest();
        }
        break;
    case A::createGroup:
        // The duplicate check comes before the validity check, so a taken name gets the more
        // specific message.
        if (isCustomGroupName(name)) {
            refuse(VemoError::createFailedWithGroupNameAlreadyExists(name));
        } else if (!isValid) {
            refuse(VemoError::groupCreateFailed(name));
        } else {
            browser->createGroup(name);
            endRequest();
        }
        break;
    case A::renameGroup:
        if (name == pending.initialText) {
            endRequest();
        } else if (isCustomGroupName(name)) {
            refuse(VemoError::renameFailedWithGroupNameAlreadyExists(name));
        } else if (!isValid) {
            refuse(VemoError::groupRenameFailed(pending.initialText, name));
        } else {
            browser->renameGroup(pending.group, name);
            endRequest();
        }
        break;
    default:
        break;
    }
}

void PresetNameEntryController::save(bool andExport) {
    PresetManager& store = browser->presetManager();
    // Presets never go into a factory group: the User group takes them.
    if (store.selectedGroup().isFactory()) browser->selectGroup(PresetGroup::user());
    const QString name = text;
    // The name list is read after the possible switch to User, so duplicates are checked in the
    // group the preset will be saved to.
    if (!store.selectedGroupPresetNames().contains(name)) {
        performSave(andExport, name);
        return;
    }
    // With no dialog set, a duplicate name is neither saved nor refused, and the request stays
    // open.
    if (!confirmation) return;
    setTextFieldFocused(false);
    // The dialog may answer after this controller is gone; the QPointer makes the callback do
    // nothing then. name and andExport are captured by value, so later edits to the field do not
    // change what is saved.
    const QPointer<PresetNameEntryController> self(this);
    confirmation->setData(ConfirmationDialogData{
        QStringLiteral("Overwrite Existing Preset \u201C") + name + QStringLiteral("\u201D?"),
        QStringLiteral("Overwrite"), [self, andExport, name](bool confirmed) {
            if (!self) return;
            if (confirmed)
                self->performSave(andExport, name);
            else
                self->refocusAfterDelay();
        }});
}

void PresetNameEntryController::performSave(bool andExport, const QString& name) {
    // Checked again because the confirmation callback can run after the view model was cleared or
    // destroyed.
    if (!browser) return;
    if (andExport)
        browser->saveAndExportPreset(name);
    else
        browser->savePreset(name);
    endRequest();
}

} // namespace vemo
