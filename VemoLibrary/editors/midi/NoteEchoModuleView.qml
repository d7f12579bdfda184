// The Note Echo editor: Thru beside the echo time (Delay while Sync is "Free", else Offset), and
// the Sync, Repeats, Pitch Ramp and Vel Ramp dials below.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Screens
import Vemo.Main
import Vemo.MidiEditors

ModuleContainer {
    id: editor

    readonly property NoteEchoModuleViewModel noteEcho: viewModel as NoteEchoModuleViewModel

    contentWidth: 25 * Theme.unitLength
    content: Component {
        Item {
            id: body
            anchors.fill: parent
            readonly property real u: Theme.unitLength

            Column {
                anchors.centerIn: parent

                VSpacer { size: 0.5 * body.u }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 0.75 * body.u
                    ParameterToggle {
                        objectName: "thruToggle"
                        anchors.verticalCenter: parent.verticalCenter
                        parameter: editor.noteEcho.thru
                        layout: "leading"
                        titleWidth: 2.5 * body.u
                    }
                    ParameterSliderWithButton {
                        objectName: "timeSlider"
                        anchors.verticalCenter: parent.verticalCenter
                        parameter: editor.noteEcho.delayOrOffset
                        sliderType: "horizontal"
                        layout: "leading"
                        sliderLength: 11.75 * body.u
                        hideMusicalKeyboard: true
                    }
                }
                VSpacer { size: 2.75 * body.u }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: body.u
                    EditorDial { objectName: "syncDial"; parameter: editor.noteEcho.sync }
                    EditorDial { objectName: "repeatsDial"; parameter: editor.noteEcho.repeats }
                    EditorDial { objectName: "pitchRampDial"; parameter: editor.noteEcho.pitchRamp }
                    EditorDial { objectName: "velocityRampDial"; parameter: editor.noteEcho.velocityRamp }
                }
            }
        }
    }
}
