/*
 * Keeps one cell per voice for the Voice Activity editor. update() overwrites a cell, and notes()
 * converts all cells into QML maps.
 */
#include "VemoLibrary/editors/audio/NoteActivity.h"

#include "VemoLibrary/model/ValueNameTables.h"

#include <QVariantMap>

#include <cstdlib>

namespace vemo {

NoteActivity::NoteActivity(QObject* parent) : QObject(parent) {
    // Voice 0 gets placeholder id 255, and voice 7 gets 248.
    for (int i = 0; i < voiceCount; ++i) cells[i].id = static_cast<uint8_t>(255 - i);
}

QVariantList NoteActivity::notes() const {
    static const QString none = QStringLiteral("--");
    QVariantList list;
    list.reserve(voiceCount);
    // Placeholders show "--" for both title and velocity.
    for (const Note& note : cells)
        list.append(
            QVariantMap{{QStringLiteral("id"), note.id},
                        {QStringLiteral("title"), note.isPlaceholder() ? none : note.title},
                        {QStringLiteral("velocity"), note.isPlaceholder() ? none : note.velocity},
                        {QStringLiteral("isOn"), note.isOn}});
    return list;
}

void NoteActivity::update(uint8_t voice, uint8_t noteNumber, int8_t velocity) {
    if (voice >= voiceCount || noteNumber > 127) return;
    cells[voice] = Note{voice, midiNoteNames().at(noteNumber),
                        QString::number(std::abs(static_cast<int>(velocity))), velocity > 0};
    Q_EMIT notesChanged();
}

} // namespace vemo
