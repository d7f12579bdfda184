#include "VemoLibrary/editors/midi/MIDIEditors.h"

#include "VemoLibrary/editors/midi/MIDICaptureModuleViewModel.h"
#include "VemoLibrary/editors/midi/MIDILoggerModuleViewModel.h"
#include "VemoLibrary/main/ModuleEditorRegistry.h"

namespace vemo {

namespace {

QUrl editorView(const char* name) {
    return QUrl(QStringLiteral("qrc:/qt/qml/Vemo/MidiEditors/%1.qml").arg(QLatin1String(name)));
}

template <class ViewModel> ModuleEditorRegistry::Maker maker() {
    return [](const ModuleViewModelState& state, QObject* parent) -> ModuleViewModel* {
        return new ViewModel(state, parent);
    };
}

} // namespace

void registerMIDIEditors() {
    ModuleEditorRegistry::registerEditor(
        ModuleType::midiCapture, maker<MIDICaptureModuleViewModel>(),
        MIDICaptureModuleViewModel::staticMetaObject, editorView("MIDICaptureModuleView"));
    ModuleEditorRegistry::registerEditor(ModuleType::midiLogger, maker<MIDILoggerModuleViewModel>(),
                                         MIDILoggerModuleViewModel::staticMetaObject,
                                         editorView("MIDILoggerModuleView"));
}

} // namespace vemo
