#pragma once

#include "VemoLibrary/controls/PlainParameterViewModel.h"
#include "platform/audiounit/render/AUAudioUnit.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <cstdint>
#include <optional>
#include <set>

namespace vemo {

/// The state and the MIDI sender of the window's on-screen keyboard. One per window, made with
/// the window's view controller, which hands it the unit's MIDI entry once the unit is there and
/// keeps its available width equal to the window's. Main thread only.
///
/// It remembers every note it switched on, so it never sends a second note on for a sounding
/// note nor a note off for a silent one. In hold mode a key press toggles its note (a latch)
/// instead of playing it while the key is down. Every message is three bytes on channel 1, sent
/// at once on cable 0; without a sender it is dropped, and the held notes change all the same.
class MusicalKeyboardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The keyboard's model is made by the window's view controller")

    /// The octave block at the leading edge of the keys relative to the middle one: "0" for
    /// block 4, "-4" for block 0, "6" for block 10.
    Q_PROPERTY(QString octaveButtonTitle READ octaveButtonTitle NOTIFY octaveButtonTitleChanged)
    /// The octave block (0 to 10) at the leading edge of the key area; -1 for none.
    Q_PROPERTY(int scrolledOctaveIndex READ scrolledOctaveIndexOrNone WRITE
                   setScrolledOctaveIndexOrNone NOTIFY scrolledOctaveIndexChanged)
    /// The width in points the window offers the keyboard strip; decides which optional
    /// controls the strip shows.
    Q_PROPERTY(double availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY
                   availableWidthChanged)
    /// The large key size. Nothing in the window offers it, so it stays false.
    Q_PROPERTY(bool isExpanded READ isExpanded WRITE setExpanded NOTIFY isExpandedChanged)
    /// Hold mode; switching it off releases every held note.
    Q_PROPERTY(bool areKeysHeld READ areKeysHeld WRITE setKeysHeld NOTIFY areKeysHeldChanged)
    /// The symbol of the hold button: "hand.raised", or "hand.raised.fill" in hold mode.
    Q_PROPERTY(QString holdSymbol READ holdSymbol NOTIFY areKeysHeldChanged)
    /// The sounding notes, ascending.
    Q_PROPERTY(QList<int> heldNotes READ heldNoteList NOTIFY heldNotesChanged)
    /// For each of the 128 notes the opacity of its key: 0.5 while it sounds, else 1.
    Q_PROPERTY(QList<double> keyOpacities READ keyOpacities NOTIFY heldNotesChanged)

public:
    static constexpr int octaveCount = 11;
    static constexpr int middleOctaveIndex = 4;

    explicit MusicalKeyboardModel(QObject* parent = nullptr);

    const QString& octaveButtonTitle() const { return octaveTitle; }
    std::optional<int> scrolledOctaveIndex() const { return octaveIndex; }
    /// A value sets the title to its distance from block 4; none keeps the title.
    void setScrolledOctaveIndex(std::optional<int> index);
    int scrolledOctaveIndexOrNone() const { return octaveIndex.value_or(-1); }
    /// Any negative value stands for none.
    void setScrolledOctaveIndexOrNone(int index);

    double availableWidth() const { return width; }
    void setAvailableWidth(double availableWidth);
    bool isExpanded() const { return expanded; }
    void setExpanded(bool isExpanded);
    bool areKeysHeld() const { return keysHeld; }
    /// From true to false also releases every held note, after storing the new value.
    void setKeysHeld(bool held);
    QString holdSymbol() const;
    const std::set<uint8_t>& heldNotes() const { return held; }
    QList<int> heldNoteList() const;
    QList<double> keyOpacities() const;

    /// The note-on velocity, 1 to 127 once the velocity control has set it; 100 at start. Not
    /// observed: changing it redraws nothing.
    uint8_t velocity() const { return noteVelocity; }
    void setVelocity(uint8_t velocity) { noteVelocity = velocity; }

    /// Where every message of the keyboard leaves it: the unit's MIDI entry, empty until the
    /// unit is there (messages are then dropped). A plain field: writing it redraws nothing.
    AUScheduleMIDIEventBlock scheduleMIDIEventBlock;

    /// A key went down: in hold mode a held note stops; otherwise the note starts unless it
    /// already sounds. Notes outside 0...127 are ignored.
    Q_INVOKABLE void noteOn(int note);
    /// A key went up: the note stops unless hold mode keeps it or it is silent.
    Q_INVOKABLE void noteOff(int note);
    /// Stops every held note, one at a time in ascending order.
    Q_INVOKABLE void releaseHeldNotes();
    /// The pitch wheel at `position` (0 bottom, 0.5 rest, 1 top) as a 14-bit bend: the lower
    /// half maps onto 0...8192, the upper onto 8192...16383, so centre and ends are exact.
    Q_INVOKABLE void sendPitchBend(double position);
    /// The modulation wheel at `position` (0...1) as controller 1, 0...127.
    Q_INVOKABLE void sendModulationWheel(double position);

    /// The octave arrows and the octave button: one block down or up (within 0...10), or back to
    /// block 4. With no block in place the arrows do nothing.
    Q_INVOKABLE void scrollToPreviousOctave();
    Q_INVOKABLE void scrollToNextOctave();
    Q_INVOKABLE void scrollToMiddleOctave();
    Q_INVOKABLE void toggleKeysHeld() { setKeysHeld(!keysHeld); }

    /// The 14-bit value of a pitch wheel position.
    static uint16_t pitchBendValue(double position);

    /// A new control for the velocity, parented to `parent`: "Velocity", 1 to 127, starting at
    /// the current velocity, whole numbers; each change stores the integer part as the
    /// velocity.
    Q_INVOKABLE vemo::PlainParameterViewModel* makeVelocityViewModel(QObject* parent);

Q_SIGNALS:
    void octaveButtonTitleChanged();
    void scrolledOctaveIndexChanged();
    void availableWidthChanged();
    void isExpandedChanged();
    void areKeysHeldChanged();
    void heldNotesChanged();

private:
    void send(uint8_t status, uint8_t data1, uint8_t data2) const;

    QString octaveTitle = QStringLiteral("0");
    std::optional<int> octaveIndex = middleOctaveIndex;
    double width = 0.0;
    bool expanded = false;
    bool keysHeld = false;
    std::set<uint8_t> held;
    uint8_t noteVelocity = 100;
};

} // namespace vemo
