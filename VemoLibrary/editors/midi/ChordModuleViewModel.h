#pragma once

#include "VemoLibrary/editors/midi/ChordNote.h"
#include "VemoLibrary/main/ModuleViewModel.h"

#include <QList>

namespace vemo {

/// The Chord editor's model: eight notes, each with its switch, Pitch and Vel. Main thread only.
class ChordModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    /// The eight notes in index order.
    Q_PROPERTY(QList<ChordNote*> notes READ notes CONSTANT)

public:
    static constexpr int noteCount = 8;

    explicit ChordModuleViewModel(const State& state, QObject* parent = nullptr);

    QList<ChordNote*> notes() const { return chordNotes; }

private:
    QList<ChordNote*> chordNotes;
};

} // namespace vemo
