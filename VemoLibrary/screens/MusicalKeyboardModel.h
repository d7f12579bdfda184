#pragma once

#include "VemoLibrary/controls/PlainParameterViewModel.h"
#include "platform/audiounit/render/AUAudioUnit.h"

#include <QObject>
#include <QtQmlIntegration/qqmlintegration.h>

#include <cstdint>

namespace vemo {

/// The state and the MIDI sender of the window's on-screen keyboard. One per window, made with
/// the window's view controller, which hands it the unit's MIDI entry once the unit is there and
/// keeps its available width equal to the window's. Main thread only.
class MusicalKeyboardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The keyboard's model is made by the window's view controller")

    /// The width in points the window offers the keyboard strip; decides which optional
    /// controls the strip shows.
    Q_PROPERTY(double availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY
                   availableWidthChanged)

public:
    explicit MusicalKeyboardModel(QObject* parent = nullptr);

    double availableWidth() const { return width; }
    void setAvailableWidth(double availableWidth);

    /// The note-on velocity, 1 to 127 once the velocity control has set it; 100 at start. Not
    /// observed: changing it redraws nothing.
    uint8_t velocity() const { return noteVelocity; }
    void setVelocity(uint8_t velocity) { noteVelocity = velocity; }

    /// Where every message of the keyboard leaves it: the unit's MIDI entry, empty until the
    /// unit is there (messages are then dropped). A plain field: writing it redraws nothing.
    AUScheduleMIDIEventBlock scheduleMIDIEventBlock;

    /// A new control for the velocity, parented to `parent`: "Velocity", 1 to 127, starting at
    /// the current velocity, whole numbers; each change stores the integer part as the
    /// velocity.
    Q_INVOKABLE vemo::PlainParameterViewModel* makeVelocityViewModel(QObject* parent);

Q_SIGNALS:
    void availableWidthChanged();

private:
    double width = 0.0;
    uint8_t noteVelocity = 100;
};

} // namespace vemo
