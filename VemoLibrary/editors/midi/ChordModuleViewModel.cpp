/*
 * Builds the Chord editor model: it makes eight ChordNote objects and binds each note's switch,
 * Pitch and Vel to the module's parameters by number.
 */
#include "VemoLibrary/editors/midi/ChordModuleViewModel.h"

#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/midi/ChordModuleParameters.h"

namespace vemo {

// Guards the numbering the loop relies on: if the parameter enum shifts, the build fails instead
// of binding notes to the wrong parameters.
static_assert(static_cast<int>(ChordModuleParameter::note1On) == 1 &&
              static_cast<int>(ChordModuleParameter::note1Pitch) == 9 &&
              static_cast<int>(ChordModuleParameter::note1Velocity) == 17);

ChordModuleViewModel::ChordModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    for (int index = 0; index < noteCount; ++index) chordNotes.append(new ChordNote(index, this));
    // Parameters 1 ... 8 are the notes' switches, 9 ... 16 their Pitch, 17 ... 24 their Vel.
    ParameterObserverTable table{{static_cast<uint64_t>(ChordModuleParameter::on), on()}};
    for (ChordNote* note : chordNotes) {
        const auto index = static_cast<uint64_t>(note->index());
        table.emplace_back(index + 1, note->on());
        table.emplace_back(index + 9, note->pitch());
        // For example, the note at index 2 binds to parameters 3, 11 and 19.
        table.emplace_back(index + 17, note->velocity());
    }
    bindParameterObservers(*module(), table);
}

} // namespace vemo
