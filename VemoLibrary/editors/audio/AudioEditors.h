#pragma once

namespace vemo {

/// Registers the audio modules' editors with ModuleEditorRegistry; once per process, before
/// the first window.
void registerAudioEditors();

} // namespace vemo
