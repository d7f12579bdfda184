#pragma once

namespace vemo {

/// Registers the modulator modules' editors with ModuleEditorRegistry; once per process, before
/// the first window.
void registerModulatorEditors();

} // namespace vemo
