/*
 * Maps each touch id to the note under the point where the touch began. touchBegan asks the layout
 * for that note, records it and sends noteOn to the model. touchEnded removes the record and sends
 * noteOff, so each note sounds from one begin until its matching end.
 */
#include "VemoLibrary/screens/MusicalKeyboardTouches.h"

#include "VemoLibrary/screens/MusicalKeyboardLayout.h"
#include "VemoLibrary/screens/MusicalKeyboardModel.h"

namespace vemo {

void MusicalKeyboardTouches::setModel(MusicalKeyboardModel* model) {
    if (keyboard == model) return;
    keyboard = model;
    Q_EMIT modelChanged();
}

void MusicalKeyboardTouches::setLayout(MusicalKeyboardLayout* layout) {
    if (keyLayout == layout) return;
    keyLayout = layout;
    Q_EMIT layoutChanged();
}

void MusicalKeyboardTouches::touchBegan(int touchId, double x, double y) {
    // A second begin for an id that is still held is ignored, so the model never gets two noteOn
    // calls for one touch.
    if (!keyLayout || notes.count(touchId) > 0) return;
    const int note = keyLayout->noteAt(x, y);
    // A negative note means the point is on no key; such a touch is not recorded, so its end does
    // nothing.
    if (note < 0) return;
    notes[touchId] = note;
    if (keyboard) keyboard->noteOn(note);
}

void MusicalKeyboardTouches::touchEnded(int touchId) {
    const auto touch = notes.find(touchId);
    if (touch == notes.end()) return;
    const int note = touch->second;
    // The record is removed even when no model is set, so a later begin with the same id starts
    // fresh.
    notes.erase(touch);
    if (keyboard) keyboard->noteOff(note);
}

} // namespace vemo
