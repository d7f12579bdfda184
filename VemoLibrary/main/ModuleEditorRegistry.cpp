#include "VemoLibrary/main/ModuleEditorRegistry.h"

#include "VemoLibrary/main/ModuleViewModel.h"
#include "VemoLibrary/main/NotePadModuleViewModel.h"
#include "VemoLibrary/model/VemoModule.h"

#include <QHash>
#include <QMetaObject>

#include <array>

namespace vemo {

namespace {

/// A type whose editor has not landed: the base class, with its power control bound when the
/// module has one (parameter 0 named "On"; the Panic module's parameter 0 is its trigger).
ModuleViewModel* makeInterim(const ModuleViewModelState& state, QObject* parent) {
    auto* viewModel = new ModuleViewModel(state, parent);
    const auto& descriptions = state.module->moduleParameterDescriptions();
    if (!descriptions.empty() && descriptions.front().name == QStringLiteral("On"))
        bindParameterObservers(*state.module, {{0, viewModel->on()}});
    return viewModel;
}

/// The Note Pad has no parameters: nothing to bind.
ModuleViewModel* makeNotePad(const ModuleViewModelState& state, QObject* parent) {
    return new NotePadModuleViewModel(state, parent);
}

struct Registry {
    Registry() {
        makers.fill(ModuleEditorRegistry::Maker(makeInterim));
        makers[static_cast<std::size_t>(moduleTypeNumber(ModuleType::notePad))] = makeNotePad;
    }
    std::array<ModuleEditorRegistry::Maker, moduleTypeCaseCount> makers;
    /// By the exact class: a subclass of a registered class has no editor until it registers.
    QHash<const QMetaObject*, QUrl> editors;
};

Registry& registry() {
    static Registry shared;
    return shared;
}

} // namespace

void ModuleEditorRegistry::registerEditor(ModuleType type, Maker maker,
                                          const QMetaObject& viewModelClass, QUrl editor) {
    const int number = moduleTypeNumber(type);
    if (number < 0 || number >= moduleTypeCaseCount || !maker) return;
    registry().makers[static_cast<std::size_t>(number)] = std::move(maker);
    registry().editors.insert(&viewModelClass, std::move(editor));
}

const ModuleEditorRegistry::Maker& ModuleEditorRegistry::maker(ModuleType type) {
    static const Maker interim(makeInterim);
    const int number = moduleTypeNumber(type);
    if (number < 0 || number >= moduleTypeCaseCount) return interim;
    return registry().makers[static_cast<std::size_t>(number)];
}

QUrl ModuleEditorRegistry::editor(const QMetaObject& viewModelClass) {
    return registry().editors.value(&viewModelClass, emptyEditor());
}

QUrl ModuleEditorRegistry::editorView(const char* modulePath, const char* view) {
    return QUrl(QStringLiteral("qrc:/qt/qml/%1/%2.qml")
                    .arg(QLatin1String(modulePath), QLatin1String(view)));
}

QUrl ModuleEditorRegistry::emptyEditor() {
    return QUrl(QStringLiteral("qrc:/qt/qml/Vemo/Main/EmptyModuleView.qml"));
}

} // namespace vemo
