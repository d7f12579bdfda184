#pragma once

#include "VemoLibrary/controls/AUParameterViewModel.h"
#include "VemoLibrary/editors/midi/NoteChanceHistoryItem.h"
#include "VemoLibrary/main/ModuleViewModel.h"

#include <QVariantList>

#include <cstdint>
#include <vector>

namespace vemo {

/// The Note Chance editor's model: Chance and the log of the last notes judged, read once a
/// display frame. Main thread only.
class NoteChanceModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* chance READ chance CONSTANT)
    /// The log's rows, oldest first: {name, passed} per judged note.
    Q_PROPERTY(QVariantList historyRows READ historyRows NOTIFY historyChanged)

public:
    explicit NoteChanceModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* chance() const { return controls.chance; }
    QVariantList historyRows() const;
    uint64_t historyWord() const { return word; }

    /// Decodes the kernel's history word: up to seven 9-bit entries from bit 0 upwards, the
    /// newest first in the word, each a note in its low 7 bits and the outcome in its top two
    /// (1 passed, 2 blocked, 3 left out); an entry of outcome 0 ends the history. Oldest first.
    static std::vector<NoteChanceHistoryItem> history(uint64_t word);

    /// Reads the kernel's word (once a display frame); a pull without a record keeps the log.
    Q_INVOKABLE void pull();
    /// Shows this word, as a pull would.
    void show(uint64_t word);

Q_SIGNALS:
    void historyChanged();

private:
    struct Controls {
        AUParameterViewModel* chance = nullptr;
    } controls;
    uint64_t word = 0;
};

} // namespace vemo
