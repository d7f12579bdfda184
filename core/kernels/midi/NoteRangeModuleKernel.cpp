/*
 * Maps each played note into the lowest to highest window. targetNote decides the single note to
 * send, or a drop, and processMappedNotes hands that to the reshaper. The reshaper remembers what
 * was sent so that a release ends that note.
 */
#include "core/kernels/midi/NoteRangeModuleKernel.h"

#include "core/engine/ModuleFactories.h"

namespace vemo {

NoteRangeModuleKernel::NoteRangeModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(NoteRangeModuleParameter::count), false) {
    parameter(NoteRangeModuleParameter::on).bindBool(enabled);
    parameter(NoteRangeModuleParameter::mode).bindInt(mode, 1);
    parameter(NoteRangeModuleParameter::lowest).bindInt(lowest, 127);
    parameter(NoteRangeModuleParameter::highest).bindInt(highest, 127);
}

void NoteRangeModuleKernel::reset() {
    reshaper.clear();
}

int NoteRangeModuleKernel::targetNote(int n) const {
    const int lo = lowest;
    const int hi = highest;
    // When lowest is above highest, the window is the two outer parts: a note counts as inside at
    // or below highest or at or above lowest.
    const bool inside = lo <= hi ? (lo <= n && n <= hi) : (n <= hi || n >= lo);
    if (inside) return n;
    if (mode != static_cast<int32_t>(NoteRangeModuleParameterModeItem::transpose)) return -1;
    // The nearest notes of n's pitch class at or above lo and at or below hi; the remainders
    // are taken of non-negative operands only.
    const auto up = [&] { return lo + 11 - (lo - n - 1) % 12; };
    const auto down = [&] { return hi - 11 + (n - hi - 1) % 12; };
    if (lo <= hi) {
        // If the octave above lo passes hi, the window is narrower than an octave and holds no
        // note of this class.
        if (n < lo) return up() <= hi ? up() : -1;
        return down() >= lo ? down() : -1;
    }
    const int d = down();
    const int u = up();
    const bool dValid = d >= 0;
    const bool uValid = u <= 127;
    // Example: lo 100, hi 20 and n 60 give d 12 and u 108; both lie 48 away, so the tie sends 108.
    if (dValid && uValid) return n - d < u - n ? d : u; // a tie goes up
    if (dValid) return d;
    if (uValid) return u;
    return -1;
}

void NoteRangeModuleKernel::processMIDI(MIDIMessageVector& midi) {
    processMappedNotes(reshaper, midi, [this](int note) { return targetNote(note); });
}

std::unique_ptr<ModuleAdapter> makeNoteRangeModuleAdapter() {
    return makeModuleAdapterFor<NoteRangeModuleKernel>();
}

} // namespace vemo
