#pragma once

#include "VemoLibrary/editors/midi/MIDILogItemModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"

#include <QString>

#include <cstdint>
#include <utility>

namespace vemo {

/// The MIDI Logger's editor model: drains the kernel's log records into the newest 256 log items,
/// copies the log as CSV to the general pasteboard and clears it. Only the power is bound. Main
/// thread only.
class MIDILoggerModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(MIDILogItemModel* items READ itemModel CONSTANT)
    /// The id of the newest item since creation or the last clear; 0 when none.
    Q_PROPERTY(int lastItemID READ lastItemID NOTIFY lastItemIDChanged)

public:
    static constexpr const char* bandwidthExceeded = "- Bandwidth Exceeded -";

    explicit MIDILoggerModuleViewModel(const State& state, QObject* parent = nullptr);

    MIDILogItemModel* itemModel() const { return log; }
    int lastItemID() const { return lastID; }

    /// Takes every record waiting in the kernel into the log; returns the new lastItemID.
    Q_INVOKABLE int pullItems();
    /// Puts the CSV text of the whole log on the general pasteboard.
    Q_INVOKABLE void copyToPasteboard() const;
    /// Empties the log; the next item gets id 1.
    Q_INVOKABLE void clear();

    /// The CSV text of the log: a header line and one line per item, each ending in a line feed;
    /// a field holding a comma or a double quote is quoted.
    QString csv() const;

    /// "bar beat sixteenth" at 960 ticks a beat and four beats a bar, and the tick within the
    /// sixteenth. Positions before the start give components of 0 or below; a position beyond
    /// what 64 bits of ticks hold reads as the nearest that does, one not a number as 0.
    static std::pair<QString, int16_t> logPosition(double beats);
    /// The position text with its tick field right-aligned in four characters: "1 1 1   1";
    /// "?" for a position that is not a number or that 64 bits of ticks do not hold.
    static QString positionText(double beats);

Q_SIGNALS:
    void lastItemIDChanged();

private:
    MIDILogItemModel* log;
    int lastID = 0;
};

} // namespace vemo
