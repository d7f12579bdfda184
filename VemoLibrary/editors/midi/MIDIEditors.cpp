/*
 * Maps each MIDI module type to its editor: a view model class and a QML view of the same name in
 * the Vemo/MidiEditors module. Eighteen types are registered, each once.
 */
#include "VemoLibrary/editors/midi/MIDIEditors.h"

#include "VemoLibrary/editors/midi/ArpeggiatorModuleViewModel.h"
#include "VemoLibrary/editors/midi/ChordModuleViewModel.h"
#include "VemoLibrary/editors/midi/ControlChangeModuleViewModel.h"
#include "VemoLibrary/editors/midi/EuclidModuleViewModel.h"
#include "VemoLibrary/editors/midi/MIDICaptureModuleViewModel.h"
#include "VemoLibrary/editors/midi/MIDIChannelModuleViewModel.h"
#include "VemoLibrary/editors/midi/MIDILoggerModuleViewModel.h"
#include "VemoLibrary/editors/midi/MonoModuleViewModel.h"
#include "VemoLibrary/editors/midi/NoteChanceModuleViewModel.h"
#include "VemoLibrary/editors/midi/NoteEchoModuleViewModel.h"
#include "VemoLibrary/editors/midi/NoteEventModuleViewModel.h"
#include "VemoLibrary/editors/midi/NoteLengthModuleViewModel.h"
#include "VemoLibrary/editors/midi/NoteRangeModuleViewModel.h"
#include "VemoLibrary/editors/midi/PanicModuleViewModel.h"
#include "VemoLibrary/editors/midi/ScaleModuleViewModel.h"
#include "VemoLibrary/editors/midi/StrummerModuleViewModel.h"
#include "VemoLibrary/editors/midi/TransposerModuleViewModel.h"
#include "VemoLibrary/editors/midi/VelocityModuleViewModel.h"
#include "VemoLibrary/main/ModuleEditorRegistry.h"

namespace vemo {

namespace {

/// Registers the editor `<view>.qml` of this folder's QML module and its view model class.
template <class ViewModel> void registerEditor(ModuleType type, const char* view) {
    // The URI is fixed, so every view name passed here must be a QML file of the Vemo/MidiEditors
    // module.
    ModuleEditorRegistry::registerEditorView<ViewModel>(type, "Vemo/MidiEditors", view);
}

} // namespace

// Each MIDI module type appears once below. A new editor needs its view model's header included
// above and one line here, with a view name matching its QML file.
void registerMIDIEditors() {
    registerEditor<ArpeggiatorModuleViewModel>(ModuleType::arpeggiator, "ArpeggiatorModuleView");
    registerEditor<ChordModuleViewModel>(ModuleType::chord, "ChordModuleView");
    registerEditor<ControlChangeModuleViewModel>(ModuleType::controlChange,
                                                 "ControlChangeModuleView");
    registerEditor<EuclidModuleViewModel>(ModuleType::euclid, "EuclidModuleView");
    registerEditor<MIDIChannelModuleViewModel>(ModuleType::midiChannel, "MIDIChannelModuleView");
    registerEditor<MonoModuleViewModel>(ModuleType::mono, "MonoModuleView");
    registerEditor<NoteChanceModuleViewModel>(ModuleType::noteChance, "NoteChanceModuleView");
    registerEditor<NoteEchoModuleViewModel>(ModuleType::noteEcho, "NoteEchoModuleView");
    registerEditor<NoteEventModuleViewModel>(ModuleType::noteEvent, "NoteEventModuleView");
    registerEditor<NoteLengthModuleViewModel>(ModuleType::noteLength, "NoteLengthModuleView");
    registerEditor<NoteRangeModuleViewModel>(ModuleType::noteRange, "NoteRangeModuleView");
    registerEditor<PanicModuleViewModel>(ModuleType::panic, "PanicModuleView");
    registerEditor<ScaleModuleViewModel>(ModuleType::scale, "ScaleModuleView");
    registerEditor<StrummerModuleViewModel>(ModuleType::strummer, "StrummerModuleView");
    registerEditor<TransposerModuleViewModel>(ModuleType::transposer, "TransposerModuleView");
    registerEditor<VelocityModuleViewModel>(ModuleType::velocity, "VelocityModuleView");
    registerEditor<MIDICaptureModuleViewModel>(ModuleType::midiCapture, "MIDICaptureModuleView");
    registerEditor<MIDILoggerModuleViewModel>(ModuleType::midiLogger, "MIDILoggerModuleView");
}

} // namespace vemo
