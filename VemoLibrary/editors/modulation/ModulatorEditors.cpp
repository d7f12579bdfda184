#include "VemoLibrary/editors/modulation/ModulatorEditors.h"

#include "VemoLibrary/editors/modulation/AudioToModModuleViewModel.h"
#include "VemoLibrary/editors/modulation/EnvelopeFollowerModuleViewModel.h"
#include "VemoLibrary/editors/modulation/LFOModuleViewModel.h"
#include "VemoLibrary/editors/modulation/RandomModuleViewModel.h"
#include "VemoLibrary/editors/modulation/SimpleLFOModuleViewModel.h"
#include "VemoLibrary/main/ModuleEditorRegistry.h"

#include <QString>
#include <QUrl>

namespace vemo {

namespace {

QUrl editorView(const char* name) {
    return QUrl(
        QStringLiteral("qrc:/qt/qml/Vemo/ModulatorEditors/%1.qml").arg(QLatin1String(name)));
}

template <class ViewModel> void registerEditor(ModuleType type, const char* view) {
    ModuleEditorRegistry::registerEditor(
        type,
        [](const ModuleViewModelState& state, QObject* parent) -> ModuleViewModel* {
            return new ViewModel(state, parent);
        },
        ViewModel::staticMetaObject, editorView(view));
}

} // namespace

void registerModulatorEditors() {
    registerEditor<AudioToModModuleViewModel>(ModuleType::audioToMod, "AudioToModModuleView");
    registerEditor<EnvelopeFollowerModuleViewModel>(ModuleType::envelopeFollower,
                                                    "EnvelopeFollowerModuleView");
    registerEditor<LFOModuleViewModel>(ModuleType::lfo, "LFOModuleView");
    registerEditor<RandomModuleViewModel>(ModuleType::random, "RandomModuleView");
    registerEditor<SimpleLFOModuleViewModel>(ModuleType::simpleLFO, "SimpleLFOModuleView");
}

} // namespace vemo
