#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <array>
#include <cstdint>

namespace vemo {

/// The Voice Activity editor's note row: for each of the eight voices the last note it started
/// or ended. Placeholders (ids 255 down to 248) stand in until a voice's first record and show
/// "--". Main thread only.
class NoteActivity : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Voice Activity editor")

    /// Eight cells in voice order, each {id, title, velocity, isOn}: the note's name, its
    /// velocity (the release velocity once it ended) and whether it still sounds.
    Q_PROPERTY(QVariantList notes READ notes NOTIFY notesChanged)

public:
    struct Note {
        /// The voice (0 ... 7), or 255 − i for the placeholder of voice i.
        uint8_t id = 0;
        QString title;
        QString velocity;
        bool isOn = false;

        bool isPlaceholder() const { return id > 7; }
        friend bool operator==(const Note&, const Note&) = default;
    };
    static constexpr int voiceCount = 8;

    explicit NoteActivity(QObject* parent = nullptr);

    const std::array<Note, voiceCount>& noteList() const { return cells; }
    QVariantList notes() const;

    /// A voice started (velocity > 0) or ended (velocity ≤ 0: minus the release velocity) a
    /// note. A voice of 8 or more or a note above 127 is ignored.
    void update(uint8_t voice, uint8_t noteNumber, int8_t velocity);

Q_SIGNALS:
    void notesChanged();

private:
    std::array<Note, voiceCount> cells;
};

} // namespace vemo
