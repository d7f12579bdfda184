/*
 * Makes the lane monophonic. processMIDI rebuilds midi from a copy of the block, sending note-ons
 * to noteOn and note-offs to release. Every other message passes, and an all-notes-off or
 * all-sound-off first ends every held note. heldNotes keeps each note-on still held, newest last,
 * and sounding tells whether the newest is audible. release uses both to decide what to send, and
 * in Stack mode it plays the newest remaining note again.
 */
#include "core/kernels/midi/MonoModuleKernel.h"

#include "core/engine/ModuleFactories.h"

namespace vemo {

namespace {
// The note-off is built on the note-on's channel and key, with release velocity 64.
MIDIMessage noteOffFor(const MIDIMessage& noteOn) {
    return {static_cast<uint8_t>(0x80 | noteOn.channel()), noteOn.data1, 64};
}
} // namespace

MonoModuleKernel::MonoModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(MonoModuleParameter::count), false) {
    parameter(MonoModuleParameter::on).bindBool(enabled);
    parameter(MonoModuleParameter::mode).bindInt(mode, 1);
    input.reserve(midiVectorReserve);
    heldNotes.reserve(heldReserve);
}

void MonoModuleKernel::reset() {
    heldNotes.clear();
    sounding = false;
}

void MonoModuleKernel::processMIDI(MIDIMessageVector& midi) {
    // midi is cleared and refilled while the block is read, so the block is read from this copy.
    input.assign(midi.begin(), midi.end());
    midi.clear();
    for (const MIDIMessage& m : input) {
        if (m.isNoteOff()) {
            release(m, midi);
        } else if (m.isNoteOn()) {
            noteOn(m, midi);
        } else {
            if (m.isAllNotesOrSoundOff()) flush(midi);
            midi.push_back(m);
        }
    }
}

// Example: holding C and then pressing E sends E on and then C off.
void MonoModuleKernel::noteOn(const MIDIMessage& m, MIDIMessageVector& midi) {
    const bool endsPrevious = !heldNotes.empty();
    const MIDIMessage previousOff = endsPrevious ? noteOffFor(heldNotes.back()) : MIDIMessage{};
    heldNotes.push_back(m);
    midi.push_back(m);
    sounding = true;
    // The old note ends after the new one starts, so the two overlap for an instant (legato).
    if (endsPrevious) midi.push_back(previousOff);
}

void MonoModuleKernel::release(const MIDIMessage& m, MIDIMessageVector& midi) {
    // The search runs from the newest entry, so a key pressed twice matches its latest press.
    std::size_t i = heldNotes.size();
    while (i > 0) {
        const MIDIMessage& held = heldNotes[i - 1];
        if (held.data1 == m.data1 && held.channel() == m.channel()) break;
        --i;
    }
    if (i == 0) {
        midi.push_back(m);
        return;
    }
    const std::size_t index = i - 1;
    const bool wasNewest = index + 1 == heldNotes.size();
    // Only the newest held note can be sounding. Releasing an older note erases it and sends
    // nothing.
    const bool wasSounding = wasNewest && sounding;
    if (wasSounding) sounding = false;
    heldNotes.erase(heldNotes.begin() + static_cast<std::ptrdiff_t>(index));
    // Example: with C and E held, releasing E in Stack sends C on and then E off. In Queue only E
    // off is sent, and C's later release is swallowed because C never sounded.
    if (wasNewest && mode == static_cast<int32_t>(MonoModuleParameterModeItem::stack) &&
        !heldNotes.empty()) {
        midi.push_back(heldNotes.back());
        sounding = true;
    }
    if (wasSounding) midi.push_back(m);
}

void MonoModuleKernel::flush(MIDIMessageVector& midi) {
    // Every held note gets a note-off, silent ones included.
    for (const MIDIMessage& held : heldNotes) midi.push_back(noteOffFor(held));
    heldNotes.clear();
    sounding = false;
}

std::unique_ptr<ModuleAdapter> makeMonoModuleAdapter() {
    return makeModuleAdapterFor<MonoModuleKernel>();
}

} // namespace vemo
