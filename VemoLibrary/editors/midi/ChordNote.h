#pragma once

#include "VemoLibrary/controls/AUParameterViewModel.h"

#include <QObject>
#include <QtQmlIntegration/qqmlintegration.h>

namespace vemo {

/// One note of the Chord editor: its switch, its transposition and its velocity offset. The
/// note is off while its switch reads below one half; its Pitch and Vel controls are disabled
/// then. Main thread only.
class ChordNote : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Chord editor's model")

    /// 0 ... 7.
    Q_PROPERTY(int index READ index CONSTANT)
    Q_PROPERTY(AUParameterViewModel* on READ on CONSTANT)
    Q_PROPERTY(AUParameterViewModel* pitch READ pitch CONSTANT)
    Q_PROPERTY(AUParameterViewModel* velocity READ velocity CONSTANT)
    Q_PROPERTY(bool isOff READ isOff NOTIFY isOffChanged)

public:
    /// A note with three unbound controls titled "Note <index + 1>", "Pitch" and "Vel".
    ChordNote(int index, QObject* parent);

    int index() const { return noteIndex; }
    AUParameterViewModel* on() const { return noteOn; }
    AUParameterViewModel* pitch() const { return notePitch; }
    AUParameterViewModel* velocity() const { return noteVelocity; }
    bool isOff() const { return noteOn->value() < 0.5; }

Q_SIGNALS:
    void isOffChanged();

private:
    int noteIndex;
    AUParameterViewModel* noteOn;
    AUParameterViewModel* notePitch;
    AUParameterViewModel* noteVelocity;
    bool wasOff = true;
};

} // namespace vemo
