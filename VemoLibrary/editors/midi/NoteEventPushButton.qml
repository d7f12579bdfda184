// The Note Event push button: a touch flips Event (and each crossing of the revert zone flips it
// back and forth) inside one touch and release; the face shows the note the kernel holds, read
// on every display frame.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.MidiEditors

VemoPushButton {
    id: button

    required property NoteEventModuleViewModel viewModel

    animation: Motion.controlTouch
    size: Qt.size(3 * Theme.unitLength, 4.25 * Theme.unitLength)
    onPushed: viewModel.push()
    onReverted: viewModel.revert()
    onReleased: viewModel.release()

    FrameAnimation {
        running: button.visible && button.viewModel !== null
        onTriggered: button.viewModel.pull()
    }

    EventNoteView {
        objectName: "eventNoteView"
        anchors.centerIn: parent
        title: button.viewModel ? button.viewModel.heldNoteTitle : ""
        isOn: button.viewModel ? button.viewModel.isHoldingNote : false
    }
}
