/*
 * Binds Event, Note, Channel, Velocity and the power, follows the kernel's held note, and drives
 * Event from the push button. For one touch, push opens a gesture and flips Event, revert flips it
 * back within that gesture, and release sends a list selection and closes it.
 */
#include "VemoLibrary/editors/midi/NoteEventModuleViewModel.h"

#include "VemoLibrary/editors/midi/ParameterControls.h"

#include "VemoLibrary/controls/ParameterGestureEvent.h"
#include "VemoLibrary/model/ValueNameTables.h"
#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/midi/NoteEventModuleParameters.h"

namespace vemo {

NoteEventModuleViewModel::NoteEventModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    makeParameterControls(this, controls.event, controls.note, controls.channel, controls.velocity);
    using P = NoteEventModuleParameter;
    bindParameterObservers<P>(*module(), {{P::on, on()},
                                          {P::event, controls.event},
                                          {P::note, controls.note},
                                          {P::channel, controls.channel},
                                          {P::velocity, controls.velocity}});
}

QString NoteEventModuleViewModel::heldNoteTitle() const {
    // -1 and any number outside 0 ... 127 give an empty title instead of a name lookup.
    return held >= 0 && held <= 127 ? noteName(held) : QString();
}

void NoteEventModuleViewModel::pull() {
    const auto& adapter = module()->adapter();
    if (!adapter) return;
    if (const void* record = adapter->pullMetadataWithID(0))
        show(static_cast<const NoteEventModuleData*>(record)->note);
}

void NoteEventModuleViewModel::show(int32_t heldNote) {
    // A repeated note raises no signal.
    if (held == heldNote) return;
    held = heldNote;
    Q_EMIT heldNoteChanged();
}

namespace {

/// Event flipped: off when it is above one half, else on (exactly one half counts as off).
ParameterGestureEvent flipped(const AUParameterViewModel& event) {
    // 0.7 flips to 0.0, while 0.5 and 0.2 flip to 1.0.
    return ParameterGestureEvent::changed(event.value() > 0.5 ? 0.0 : 1.0);
}

} // namespace

void NoteEventModuleViewModel::push() {
    // Without an associated parameter no gesture is begun, yet Event still changes locally.
    if (controls.event->hasParameterAssociated()) controls.event->beginGesture();
    controls.event->updateFromGesture(flipped(*controls.event));
}

void NoteEventModuleViewModel::revert() {
    controls.event->updateFromGesture(flipped(*controls.event));
}

void NoteEventModuleViewModel::release() {
    if (!controls.event->hasParameterAssociated()) return;
    // A list-format Event sends its selected index before the gesture ends.
    if (controls.event->valueFormat() == ParameterViewModel::ValueFormat::list)
        controls.event->sendSelectedIndex();
    controls.event->endGesture();
}

} // namespace vemo
