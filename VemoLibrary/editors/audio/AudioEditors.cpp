#include "VemoLibrary/editors/audio/AudioEditors.h"

#include "VemoLibrary/editors/audio/PlainAndDisplayAudioEditors.h"
#include "VemoLibrary/main/ModuleEditorRegistry.h"

#include <QString>
#include <QUrl>

namespace vemo {

namespace {

[[maybe_unused]] QUrl editorView(const char* name) {
    return QUrl(QStringLiteral("qrc:/qt/qml/Vemo/AudioEditors/%1.qml").arg(QLatin1String(name)));
}

template <class ViewModel> [[maybe_unused]] ModuleEditorRegistry::Maker maker() {
    return [](const ModuleViewModelState& state, QObject* parent) -> ModuleViewModel* {
        return new ViewModel(state, parent);
    };
}

template <class ViewModel> [[maybe_unused]] void registerEditor(ModuleType type, const char* view) {
    ModuleEditorRegistry::registerEditor(type, maker<ViewModel>(), ViewModel::staticMetaObject,
                                         editorView(view));
}

} // namespace

void registerAudioEditors() {
    registerPlainAndDisplayAudioEditors();
}

} // namespace vemo
