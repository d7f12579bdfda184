#pragma once

#include "VemoLibrary/main/ModuleEditorRegistry.h"

namespace vemo {

/// Registers the audio modules' editors with ModuleEditorRegistry; once per process, before
/// the first window.
void registerAudioEditors();

/// Registers the editor `<view>.qml` of this folder's QML module and its view model class.
template <class ViewModel> void registerAudioEditor(ModuleType type, const char* view) {
    ModuleEditorRegistry::registerEditorView<ViewModel>(type, "Vemo/AudioEditors", view);
}

} // namespace vemo
