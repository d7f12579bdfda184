/*
 * Turns taps and rename-field events on a module's title into changes on the module's ModuleInfo.
 * It relays that info's name, renaming and gesture signals as one stateChanged, so the view
 * re-reads its three state properties.
 */
#include "VemoLibrary/main/ModuleTitleModel.h"

#include "VemoLibrary/grid/ModuleGrid.h"

namespace vemo {

ModuleTitleModel::ModuleTitleModel(QObject* parent) : QObject(parent) {}

void ModuleTitleModel::setViewModel(ModuleViewModel* viewModel) {
    if (model == viewModel) return;
    // Connections to the previous view model's info are cut, so its changes stop reaching this
    // title.
    for (const QMetaObject::Connection& connection : connections) disconnect(connection);
    connections.clear();
    model = viewModel;
    if (ModuleInfo* moduleInfo = info()) {
        const auto changed = [this] { Q_EMIT stateChanged(); };
        connections << connect(moduleInfo, &ModuleInfo::displayNameChanged, this, changed);
        connections << connect(moduleInfo, &ModuleInfo::isRenamingChanged, this, changed);
        connections << connect(moduleInfo, &ModuleInfo::isGestureActiveChanged, this, changed);
    }
    Q_EMIT viewModelChanged();
    Q_EMIT stateChanged();
}

void ModuleTitleModel::setText(const QString& text) {
    if (input == text) return;
    input = text;
    Q_EMIT textChanged();
}

QString ModuleTitleModel::displayName() const {
    const ModuleInfo* moduleInfo = info();
    return moduleInfo != nullptr ? moduleInfo->displayName() : QString();
}

bool ModuleTitleModel::isRenaming() const {
    const ModuleInfo* moduleInfo = info();
    return moduleInfo != nullptr && moduleInfo->isRenaming();
}

bool ModuleTitleModel::isGestureActive() const {
    const ModuleInfo* moduleInfo = info();
    return moduleInfo != nullptr && moduleInfo->isGestureActive();
}

void ModuleTitleModel::tap() {
    ModuleInfo* moduleInfo = info();
    if (moduleInfo == nullptr) return;
    // The toggle runs between gesture on and off, so listeners see the gesture active while the
    // expansion changes.
    moduleInfo->setGestureActive(true);
    moduleInfo->setExpanded(!moduleInfo->isExpanded());
    moduleInfo->setGestureActive(false);
}

void ModuleTitleModel::renameFieldShown() {
    setText(displayName());
}

void ModuleTitleModel::commitRename() {
    ModuleInfo* moduleInfo = info();
    if (moduleInfo == nullptr) return;
    // Renaming ends before the text is checked, so an empty submit cancels like focusLost and
    // leaves the name and the parameter tree as they were.
    moduleInfo->setRenaming(false);
    if (input.isEmpty()) return;
    moduleInfo->setDisplayName(input);
    // info() is non-null only with a model, so model is set here. Without a grid the name still
    // changes, but no tree is rebuilt.
    if (ModuleGrid* grid = model->moduleGrid()) grid->updateParameterTree();
}

void ModuleTitleModel::focusLost() {
    if (ModuleInfo* moduleInfo = info()) moduleInfo->setRenaming(false);
}

} // namespace vemo
