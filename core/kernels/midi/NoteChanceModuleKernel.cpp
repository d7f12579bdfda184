/*
 * Filters note-ons by chance, in place. Each dropped note-on is remembered so that its next
 * matching note-off is removed too. A relaxed atomic history records recent note-on decisions for
 * the editor.
 */
#include "core/kernels/midi/NoteChanceModuleKernel.h"

#include "core/engine/ModuleFactories.h"

#include <algorithm>

namespace vemo {

NoteChanceModuleKernel::NoteChanceModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(NoteChanceModuleParameter::count), false) {
    parameter(NoteChanceModuleParameter::on).bindBool(enabled);
    parameter(NoteChanceModuleParameter::chance)
        .bind(chance, ParameterScalingCurve::linear, false, 0.0, 1.0);
    seedRandomState(random);
    blockedNotes.reserve(blockedReserve);
}

void NoteChanceModuleKernel::reset() {
    blockedNotes.clear();
    // A zero history shows no decisions.
    history.store(0, std::memory_order_relaxed);
}

const void* NoteChanceModuleKernel::pullMetadata(uint64_t) {
    historySnapshot.history = history.load(std::memory_order_relaxed);
    return &historySnapshot;
}

void NoteChanceModuleKernel::processMIDI(MIDIMessageVector& midi) {
    uint64_t h = history.load(std::memory_order_relaxed);
    // Kept messages are compacted forward in place, and the vector is shrunk to kept at the end.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < midi.size(); ++i) {
        const MIDIMessage m = midi[i];
        bool keep = true;
        if (m.isNoteOff()) {
            // Only one blocked entry is used per note-off. A note-off that matches no blocked
            // note-on passes.
            const auto blocked =
                std::find_if(blockedNotes.begin(), blockedNotes.end(), [&m](const MIDIMessage& b) {
                    return b.data1 == m.data1 && b.channel() == m.channel();
                });
            if (blocked != blockedNotes.end()) {
                blockedNotes.erase(blocked);
                keep = false;
            }
        } else if (m.isNoteOn()) {
            keep = nextUniform(random) < chance;
            // Each note-on shifts in 9 bits: bit 8 for dropped or bit 7 for passed, plus the key
            // in the low 7 bits. A passed key 60 adds 0x80 | 60 = 0xBC, and 64 bits hold the
            // newest 7 entries whole.
            h = (h << 9) | (keep ? passedBit : droppedBit) | (m.data1 & 0x7Fu);
            if (!keep) blockedNotes.push_back(m);
        }
        if (keep) midi[kept++] = m;
    }
    midi.resize(kept);
    history.store(h, std::memory_order_relaxed);
}

std::unique_ptr<ModuleAdapter> makeNoteChanceModuleAdapter() {
    return makeModuleAdapterFor<NoteChanceModuleKernel>();
}

} // namespace vemo
