#pragma once

#include "VemoLibrary/controls/AUParameterViewModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"

#include <QString>

namespace vemo {

/// The Note Event editor's model: Event, Note, Channel and Velocity, the push button's actions on
/// Event and the note the kernel holds, read once a display frame. Main thread only.
class NoteEventModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* event READ event CONSTANT)
    Q_PROPERTY(AUParameterViewModel* note READ note CONSTANT)
    Q_PROPERTY(AUParameterViewModel* channel READ channel CONSTANT)
    Q_PROPERTY(AUParameterViewModel* velocity READ velocity CONSTANT)
    /// The note the kernel holds, -1 for none, as last pulled.
    Q_PROPERTY(int heldNote READ heldNote NOTIFY heldNoteChanged)
    /// The push button's face: filled while a note is held.
    Q_PROPERTY(bool isHoldingNote READ isHoldingNote NOTIFY heldNoteChanged)
    /// The held note's name; empty for none, and for a number outside 0 ... 127.
    Q_PROPERTY(QString heldNoteTitle READ heldNoteTitle NOTIFY heldNoteChanged)

public:
    explicit NoteEventModuleViewModel(const State& state, QObject* parent = nullptr);

    // The Event parameter's accessor shares its name with QObject's event handler, which it
    // must not hide.
    using QObject::event;
    AUParameterViewModel* event() const { return controls.event; }
    AUParameterViewModel* note() const { return controls.note; }
    AUParameterViewModel* channel() const { return controls.channel; }
    AUParameterViewModel* velocity() const { return controls.velocity; }
    int heldNote() const { return held; }
    bool isHoldingNote() const { return held != -1; }
    QString heldNoteTitle() const;

    /// Reads the kernel's held note (once a display frame); a pull without a record keeps it.
    Q_INVOKABLE void pull();
    /// Shows this held note, as a pull would.
    void show(int32_t heldNote);

    /// The push button's first touch: touch, then Event flipped (to 0 above one half, else to 1)
    /// and written at once.
    Q_INVOKABLE void push();
    /// The finger crossed the revert zone's edge: Event flipped again.
    Q_INVOKABLE void revert();
    /// The touch ended: release.
    Q_INVOKABLE void release();

Q_SIGNALS:
    void heldNoteChanged();

private:
    struct Controls {
        AUParameterViewModel* event = nullptr;
        AUParameterViewModel* note = nullptr;
        AUParameterViewModel* channel = nullptr;
        AUParameterViewModel* velocity = nullptr;
    } controls;
    int32_t held = -1;
};

} // namespace vemo
