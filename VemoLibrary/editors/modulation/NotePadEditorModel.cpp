#include "VemoLibrary/editors/modulation/NotePadEditorModel.h"

#include "VemoLibrary/editors/modulation/NotePadText.h"
#include "VemoLibrary/model/VemoModule.h"

namespace vemo {

void NotePadEditorModel::setViewModel(ModuleViewModel* viewModel) {
    if (owner == viewModel) return;
    disconnect(infoConnection);
    owner = viewModel;
    // The text may change elsewhere too: another editor of the module, a loaded preset.
    if (ModuleInfo* moduleInfo = info())
        infoConnection =
            connect(moduleInfo, &ModuleInfo::extraChanged, this, &NotePadEditorModel::announceText);
    Q_EMIT viewModelChanged();
    announceText();
}

ModuleInfo* NotePadEditorModel::info() const {
    return owner && owner->module() ? &owner->module()->info() : nullptr;
}

QString NotePadEditorModel::text() const {
    const ModuleInfo* moduleInfo = info();
    return moduleInfo ? notePadText(*moduleInfo) : QString();
}

void NotePadEditorModel::setText(const QString& text) {
    ModuleInfo* moduleInfo = info();
    if (moduleInfo == nullptr) return;
    // A stored value that is no text reads "" but is still replaced by the first edit.
    if (moduleInfo->stringExtra(notePadTextKey) == text) return;
    setNotePadText(*moduleInfo, text);
}

void NotePadEditorModel::announceText() {
    const QString current = text();
    if (current == shown) return;
    shown = current;
    Q_EMIT textChanged();
}

void NotePadEditorModel::beginEditing() {
    setEditing(true);
}

void NotePadEditorModel::endEditing() {
    setEditing(false);
}

void NotePadEditorModel::setEditing(bool isEditing) {
    if (editing == isEditing) return;
    editing = isEditing;
    Q_EMIT isEditingChanged();
}

} // namespace vemo
