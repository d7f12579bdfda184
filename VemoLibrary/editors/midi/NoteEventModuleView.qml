// The Note Event editor: Event as a dial attached to the push button, the Note and Velocity
// dials, and Channel.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Screens
import Vemo.Main
import Vemo.MidiEditors

ModuleContainer {
    id: editor

    readonly property NoteEventModuleViewModel noteEvent: viewModel as NoteEventModuleViewModel

    contentWidth: 11 * Theme.unitLength
    content: Component {
        Item {
            id: body
            anchors.fill: parent
            readonly property real u: Theme.unitLength

            Column {
                anchors.centerIn: parent

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.horizontalCenterOffset: -0.25 * body.u
                    ParameterSliderWithButton {
                        objectName: "eventDial"
                        anchors.verticalCenter: parent.verticalCenter
                        parameter: editor.noteEvent.event
                        sliderType: "leadingAttachedDial"
                        layout: "leading"
                        labelWidth: 3.5 * body.u
                        defaultParameterValues: ["50%"]
                        hideMusicalKeyboard: true
                    }
                    // Joins the dial to the button.
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 0.375 * body.u
                        height: 0.125 * body.u
                        color: Theme.controlBackground
                    }
                    NoteEventPushButton {
                        objectName: "eventButton"
                        anchors.verticalCenter: parent.verticalCenter
                        viewModel: editor.noteEvent
                    }
                }
                VSpacer { size: body.u }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 0.5 * body.u
                    EditorDial { objectName: "noteDial"; parameter: editor.noteEvent.note }
                    EditorDial { objectName: "velocityDial"; parameter: editor.noteEvent.velocity }
                }
                VSpacer { size: 0.75 * body.u }
                ParameterPopUpList {
                    objectName: "channelList"
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.horizontalCenterOffset: -0.25 * body.u
                    parameter: editor.noteEvent.channel
                    layout: "leading"
                    titleWidth: 4 * body.u
                    buttonWidth: 5 * body.u
                }
            }
        }
    }
}
