// The text field a control shows for typing: it opens empty and focused, centres its text, and
// reports the end of typing without a submit (a press elsewhere in the window, Escape, or the
// focus going to another item) as editingAbandoned. Enter reports accepted.
import QtQuick
import QtQuick.Controls
import Vemo.Theme
import Vemo.Controls

TextField {
    id: field

    /// Typing ended without Enter.
    signal editingAbandoned()

    horizontalAlignment: TextInput.AlignHCenter
    padding: 0
    selectByMouse: true
    selectionColor: Theme.touchedControl
    selectedTextColor: Theme.background
    background: Rectangle {
        color: Theme.controlBackground
        radius: Theme.thickLineThickness
    }

    Component.onCompleted: {
        text = ""
        forceActiveFocus()
    }
    // The focus, not the active focus: switching to another window does not end typing.
    onFocusChanged: if (!focus) field.editingAbandoned()
    Keys.onEscapePressed: field.focus = false
    // Escape ends typing here before a window-wide Escape (the preset search's) takes it.
    Keys.onShortcutOverride: (event) => event.accepted = event.key === Qt.Key_Escape

    OutsidePressWatcher {
        item: field
        active: field.focus
        onPressedOutside: field.focus = false
    }
}
