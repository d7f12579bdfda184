#pragma once

namespace vemo {

/// Registers the editors of the delays, the filters and dynamics with plain layouts, the meters,
/// the scope and the voice display (Digital Delay … Volume) with ModuleEditorRegistry; part of
/// registerAudioEditors().
void registerPlainAndDisplayAudioEditors();

} // namespace vemo
