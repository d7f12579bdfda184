/*
 * Moves or drops notes outside a set of enabled pitch classes. targetNote picks the note to send
 * or a drop, processMappedNotes passes it to the reshaper, and the reshaper keeps the note-off
 * owed for what was sent. The twelve pitch-class switches are bound as consecutive parameters
 * starting at c.
 */
#include "core/kernels/midi/ScaleModuleKernel.h"

#include "core/engine/ModuleFactories.h"

#include <algorithm>

namespace vemo {

ScaleModuleKernel::ScaleModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(ScaleModuleParameter::count), false) {
    parameter(ScaleModuleParameter::on).bindBool(enabled);
    parameter(ScaleModuleParameter::mode).bindInt(mode, 3);
    // Every class starts enabled, so every note passes until a switch is turned off.
    pitchClassOn.fill(true);
    for (std::size_t k = 0; k < pitchClassOn.size(); ++k)
        parameters[static_cast<std::size_t>(ScaleModuleParameter::c) + k].bindBool(pitchClassOn[k]);
}

void ScaleModuleKernel::reset() {
    reshaper.clear();
}

int ScaleModuleKernel::targetNote(int n) const {
    // n lies between 0 and 127, so n % 12 indexes the twelve classes.
    if (pitchClassOn[static_cast<std::size_t>(n % 12)]) return n;
    const auto m = static_cast<ScaleModuleParameterModeItem>(mode);
    if (m == ScaleModuleParameterModeItem::filter) return -1;
    // Eleven steps reach every other pitch class; the search stops at either end of the keys.
    int down = 0;
    // d stops at n, so n - d never goes below zero; a down value of 0 means no enabled class was
    // found.
    for (int d = 1; d <= std::min(n, 11); ++d)
        if (pitchClassOn[static_cast<std::size_t>((n - d) % 12)]) {
            down = d;
            break;
        }
    int up = 0;
    for (int u = 1; u <= std::min(127 - n, 11); ++u)
        if (pitchClassOn[static_cast<std::size_t>((n + u) % 12)]) {
            up = u;
            break;
        }
    switch (m) {
    case ScaleModuleParameterModeItem::nearest:
        if (down == 0 || up == 0) return -1;
        // Example: n 61 with only C and D enabled gives down 1 and up 1, so the tie sends 60.
        return up < down ? n + up : n - down; // a tie goes down
    case ScaleModuleParameterModeItem::nearestDown:
        return down != 0 ? n - down : -1;
    case ScaleModuleParameterModeItem::nearestUp:
        return up != 0 ? n + up : -1;
    default:
        return -1;
    }
}

void ScaleModuleKernel::processMIDI(MIDIMessageVector& midi) {
    processMappedNotes(reshaper, midi, [this](int note) { return targetNote(note); });
}

std::unique_ptr<ModuleAdapter> makeScaleModuleAdapter() {
    return makeModuleAdapterFor<ScaleModuleKernel>();
}

} // namespace vemo
