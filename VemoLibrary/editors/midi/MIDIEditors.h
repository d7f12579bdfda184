#pragma once

namespace vemo {

/// Registers the MIDI processors' editors with ModuleEditorRegistry; once per process, before
/// the first window.
void registerMIDIEditors();

} // namespace vemo
