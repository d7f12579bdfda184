/*
 * Gates one note with the "Event" value. When the kernel is enabled, process calls noteStep, which
 * sends a note-on on the first sample above one half and then holds the note. Otherwise release
 * sends the note-off for the stored note and channel. displayedNote is written on the render
 * thread and copied into a snapshot by pullMetadata for the editor.
 */
#include "core/kernels/midi/NoteEventModuleKernel.h"

#include "core/engine/ModuleFactories.h"

#include <algorithm>

namespace vemo {

NoteEventModuleKernel::NoteEventModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(NoteEventModuleParameter::count), false) {
    parameter(NoteEventModuleParameter::on).bindBool(enabled);
    parameter(NoteEventModuleParameter::event)
        .bind(event, ParameterScalingCurve::linear, false, 0.0, 1.0);
    parameter(NoteEventModuleParameter::note).bindInt(note, 120);
    parameter(NoteEventModuleParameter::channel).bindInt(channel, 15);
    parameter(NoteEventModuleParameter::velocity)
        .bind(velocity, ParameterScalingCurve::stepped, false, 1.0, 127.0);
}

// The id is ignored; the same snapshot is refilled on every pull, so the returned pointer stays
// valid.
const void* NoteEventModuleKernel::pullMetadata(uint64_t) {
    noteSnapshot.note = displayedNote.load(std::memory_order_relaxed);
    return &noteSnapshot;
}

void NoteEventModuleKernel::noteStep(MIDIMessageVector& midi, double beat) {
    const bool notesOff = std::any_of(
        midi.begin(), midi.end(), [](const MIDIMessage& m) { return m.isAllNotesOrSoundOff(); });
    // Exactly 0.5 counts as off.
    if (event <= 0.5 || notesOff) {
        lastBeat = beat;
        release(midi);
        return;
    }
    const double previous = lastBeat;
    lastBeat = beat;
    // After reset lastBeat is lowest, so the first sample never reads as a jump.
    if (previous > beat) { // the transport jumped back: end the note, start again next sample
        release(midi);
        return;
    }
    if (!sounding) {
        // The note and channel are stored so that a parameter change while the note sounds still
        // releases the note that was sent.
        soundingNote = note;
        soundingChannel = channel;
        // The channel is masked to four bits, and velocity is truncated to a whole number.
        midi.push_back(MIDIMessage{static_cast<uint8_t>(0x90 | (channel & 0x0F)),
                                   static_cast<uint8_t>(note),
                                   static_cast<uint8_t>(static_cast<int>(velocity))});
        displayedNote.store(note, std::memory_order_relaxed);
    }
    sounding = true;
}

void NoteEventModuleKernel::release(MIDIMessageVector& midi) {
    if (sounding) {
        midi.push_back(MIDIMessage{static_cast<uint8_t>(0x80 | (soundingChannel & 0x0F)),
                                   static_cast<uint8_t>(soundingNote), 64});
        // The editor reads -1 as no note sounding.
        displayedNote.store(-1, std::memory_order_relaxed);
    }
    sounding = false;
}

std::unique_ptr<ModuleAdapter> makeNoteEventModuleAdapter() {
    return makeModuleAdapterFor<NoteEventModuleKernel>();
}

} // namespace vemo
