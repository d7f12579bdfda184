/*
 * Tracks the on-screen keyboard's octave, hold mode and sounding notes, and turns key presses and
 * wheel moves into three-byte MIDI messages. noteOn, noteOff and releaseHeldNotes update the held
 * set and emit heldNotesChanged before sending, so the set alone decides which messages go out.
 * Every message passes through send, which drops it while no event block is installed. The
 * velocity control made here writes back into the model through a guarded pointer.
 */
#include "VemoLibrary/screens/MusicalKeyboardModel.h"

#include "VemoLibrary/controls/PlainParameterViewModel.h"
#include "VemoLibrary/model/NumberFormatter.h"

#include <QJSEngine>
#include <QPointer>

#include <algorithm>
#include <array>
#include <cmath>

namespace vemo {

namespace {

// Status bytes with a zero channel nibble, so every message goes to MIDI channel 1. Note offs use
// release velocity 64.
constexpr uint8_t noteOnStatus = 0x90;
constexpr uint8_t noteOffStatus = 0x80;
constexpr uint8_t pitchBendStatus = 0xE0;
constexpr uint8_t controlChangeStatus = 0xB0;
constexpr uint8_t modulationWheelController = 0x01;
constexpr uint8_t releaseVelocity = 0x40;

bool isNote(int note) {
    return note >= 0 && note <= 127;
}

} // namespace

MusicalKeyboardModel::MusicalKeyboardModel(QObject* parent) : QObject(parent) {}

void MusicalKeyboardModel::setScrolledOctaveIndex(std::optional<int> index) {
    // Out-of-range blocks snap to 0…10, e.g. 15 becomes 10 and the title "6".
    if (index) index = std::clamp(*index, 0, octaveCount - 1);
    if (index != octaveIndex) {
        octaveIndex = index;
        Q_EMIT scrolledOctaveIndexChanged();
    }
    // With no block, the previous title stays.
    if (!index) return;
    const QString title = QString::number(*index - middleOctaveIndex);
    if (title == octaveTitle) return;
    octaveTitle = title;
    Q_EMIT octaveButtonTitleChanged();
}

void MusicalKeyboardModel::setScrolledOctaveIndexOrNone(int index) {
    setScrolledOctaveIndex(index < 0 ? std::nullopt : std::optional(index));
}

void MusicalKeyboardModel::setAvailableWidth(double availableWidth) {
    if (width == availableWidth) return;
    width = availableWidth;
    Q_EMIT availableWidthChanged();
}

void MusicalKeyboardModel::setExpanded(bool isExpanded) {
    if (expanded == isExpanded) return;
    expanded = isExpanded;
    Q_EMIT isExpandedChanged();
}

void MusicalKeyboardModel::setKeysHeld(bool keysAreHeld) {
    if (keysHeld == keysAreHeld) return;
    keysHeld = keysAreHeld;
    Q_EMIT areKeysHeldChanged();
    // The flag is stored first, so the note offs from releaseHeldNotes go out with hold mode
    // already off.
    if (!keysHeld) releaseHeldNotes();
}

QString MusicalKeyboardModel::holdSymbol() const {
    return keysHeld ? QStringLiteral("hand.raised.fill") : QStringLiteral("hand.raised");
}

QList<int> MusicalKeyboardModel::heldNoteList() const {
    return QList<int>(held.begin(), held.end());
}

QList<double> MusicalKeyboardModel::keyOpacities() const {
    QList<double> opacities(128, 1.0);
    // isNote keeps every held note within 0…127, one entry each in this 128-long list.
    for (const uint8_t note : held) opacities[note] = 0.5;
    return opacities;
}

void MusicalKeyboardModel::send(uint8_t status, uint8_t data1, uint8_t data2) const {
    if (!scheduleMIDIEventBlock) return;
    const std::array<uint8_t, 3> bytes{status, data1, data2};
    scheduleMIDIEventBlock(AUEventSampleTimeImmediate, 0, 3, bytes.data());
}

void MusicalKeyboardModel::noteOn(int note) {
    if (!isNote(note)) return;
    const auto key = static_cast<uint8_t>(note);
    // In hold mode, pressing a held note releases it instead of restarting it (the latch toggle).
    if (keysHeld && held.erase(key) > 0) {
        Q_EMIT heldNotesChanged();
        send(noteOffStatus, key, releaseVelocity);
        return;
    }
    // A note that already sounds sends nothing.
    if (!held.insert(key).second) return;
    Q_EMIT heldNotesChanged();
    send(noteOnStatus, key, noteVelocity);
}

void MusicalKeyboardModel::noteOff(int note) {
    // In hold mode key-up never stops a note, and a note never switched on sends no note off.
    if (keysHeld || !isNote(note)) return;
    const auto key = static_cast<uint8_t>(note);
    if (held.erase(key) == 0) return;
    Q_EMIT heldNotesChanged();
    send(noteOffStatus, key, releaseVelocity);
}

void MusicalKeyboardModel::releaseHeldNotes() {
    while (!held.empty()) {
        // Each note is removed before its note off, so the set always matches what is still
        // sounding.
        const uint8_t note = *held.begin();
        held.erase(held.begin());
        Q_EMIT heldNotesChanged();
        send(noteOffStatus, note, releaseVelocity);
    }
}

uint16_t MusicalKeyboardModel::pitchBendValue(double position) {
    if (!std::isfinite(position)) position = 0.5;
    position = std::clamp(position, 0.0, 1.0);
    // Two slopes make 0 → 0, 0.5 → 8192 and 1 → 16383. For example, 0.75 gives 0.75 × 16382 + 1 =
    // 12287.5, truncated to 12287. Non-finite positions count as rest.
    const double value = position <= 0.5 ? position * 16384.0 : position * 16382.0 + 1.0;
    return static_cast<uint16_t>(std::min(std::trunc(value), 16383.0));
}

void MusicalKeyboardModel::sendPitchBend(double position) {
    const uint16_t value = pitchBendValue(position);
    // The low 7 bits go first, then the high 7, so rest (8192) sends 0x00, 0x40.
    send(pitchBendStatus, static_cast<uint8_t>(value & 0x7F), static_cast<uint8_t>(value >> 7));
}

void MusicalKeyboardModel::sendModulationWheel(double position) {
    if (!std::isfinite(position)) return;
    // Position 0.5 gives trunc(63.5) = 63. Non-finite positions send nothing, unlike the pitch
    // wheel, which falls back to rest.
    const double value = std::trunc(std::clamp(position, 0.0, 1.0) * 127.0);
    send(controlChangeStatus, modulationWheelController, static_cast<uint8_t>(value));
}

void MusicalKeyboardModel::scrollToPreviousOctave() {
    // With no block in place the arrow is ignored. At an end the value repeats and emits nothing.
    if (octaveIndex) setScrolledOctaveIndex(std::max(*octaveIndex - 1, 0));
}

void MusicalKeyboardModel::scrollToNextOctave() {
    if (octaveIndex) setScrolledOctaveIndex(std::min(*octaveIndex + 1, octaveCount - 1));
}

void MusicalKeyboardModel::scrollToMiddleOctave() {
    setScrolledOctaveIndex(middleOctaveIndex);
}

PlainParameterViewModel* MusicalKeyboardModel::makeVelocityViewModel(QObject* parent) {
    auto* velocityViewModel = new PlainParameterViewModel(
        QStringLiteral("Velocity"), noteVelocity, 1.0, 127.0, integerFormatter(),
        [model = QPointer<MusicalKeyboardModel>(this)](double value) {
            // Through the QPointer, a write after the model is gone does nothing. Values are
            // truncated and clamped to 1…127.
            if (!model || !std::isfinite(value)) return;
            model->noteVelocity = static_cast<uint8_t>(std::clamp(std::trunc(value), 1.0, 127.0));
        },
        parent);
    // Its parent keeps it, also when QML asked for it.
    QJSEngine::setObjectOwnership(velocityViewModel, QJSEngine::CppOwnership);
    return velocityViewModel;
}

} // namespace vemo
