/*
 * Creates one chord note's three titled controls and tracks whether the note is off. It signals
 * only when the switch crosses one half.
 */
#include "VemoLibrary/editors/midi/ChordNote.h"

namespace vemo {

ChordNote::ChordNote(int index, QObject* parent)
    : QObject(parent), noteIndex(index), noteOn(new AUParameterViewModel(this)),
      notePitch(new AUParameterViewModel(this)), noteVelocity(new AUParameterViewModel(this)) {
    noteOn->setDisplayName(QStringLiteral("Note ") + QString::number(index + 1));
    notePitch->setDisplayName(QStringLiteral("Pitch"));
    noteVelocity->setDisplayName(QStringLiteral("Vel"));
    // Seeded from the current value, so the first change is compared with the real starting state.
    wasOff = isOff();
    connect(noteOn, &ParameterViewModel::valueChanged, this, [this] {
        // A move from 0.7 to 0.9 stays on and emits nothing.
        if (isOff() == wasOff) return;
        wasOff = isOff();
        Q_EMIT isOffChanged();
    });
}

} // namespace vemo
