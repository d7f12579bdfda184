// The MIDI Capture editor: the Start/Stop button and, by the recorder's state, nothing, a pulsing
// recording light, or a tile that drags the captured MIDI file out of the window.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.MidiEditors

ModuleContainer {
    id: editor

    readonly property MIDICaptureModuleViewModel capture: viewModel as MIDICaptureModuleViewModel
    readonly property Capturer capturer: capture ? capture.capturer : null

    contentWidth: 6 * Theme.unitLength
    content: Component {
        Item {
            id: body
            anchors.fill: parent

            readonly property real u: Theme.unitLength

            Column {
                anchors.centerIn: parent
                spacing: 2 * body.u

                TwoStateParameterButton {
                    objectName: "startStopButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    parameter: editor.capture.startStop
                    buttonWidth: 4.5 * body.u
                }

                // The recording light: a dot breathing between two sizes while a capture runs.
                Rectangle {
                    objectName: "recordingIndicator"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: editor.capturer !== null && editor.capturer.isStarted
                    width: 4.5 * body.u
                    height: width
                    radius: Theme.commonCornerRadius
                    color: Theme.controlBackground

                    Rectangle {
                        id: dot
                        anchors.centerIn: parent
                        width: body.u
                        height: width
                        radius: width / 2
                        color: Theme.controlForeground

                        SequentialAnimation on scale {
                            running: dot.parent.visible
                            loops: Animation.Infinite
                            PauseAnimation { duration: 25 }
                            NumberAnimation { from: 1; to: 1.25; duration: 700; easing.type: Easing.InOutQuad }
                            PauseAnimation { duration: 25 }
                            NumberAnimation { from: 1.25; to: 1; duration: 700; easing.type: Easing.InOutQuad }
                        }
                    }
                }

                // The finished capture: drag it out of the window as a MIDI file.
                Rectangle {
                    id: exportTile
                    objectName: "exportTile"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: editor.capturer !== null && editor.capturer.isFinished
                    width: 4.5 * body.u
                    height: width
                    radius: Theme.commonCornerRadius
                    color: Theme.controlBackground

                    Drag.dragType: Drag.Automatic
                    Drag.supportedActions: Qt.CopyAction
                    Drag.active: exportDrag.drag.active
                    Drag.mimeData: visible ? ({ "text/uri-list": editor.capturer.exportUrl.toString(),
                                                "audio/midi": editor.capturer.data })
                                           : ({})

                    Column {
                        anchors.centerIn: parent
                        spacing: 0.5 * body.u

                        VemoIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            name: "doc"
                            color: Theme.controlForeground
                            width: 16 * Theme.zoomScalingFactor * 1.25
                            height: width
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: "MIDI"
                            color: Theme.controlForeground
                            font.family: Theme.controlValueFont.family
                            font.pixelSize: 16 * Theme.zoomScalingFactor
                        }
                    }

                    MouseArea {
                        id: exportDrag
                        objectName: "exportDragArea"
                        anchors.fill: parent
                        drag.target: dragProxy
                        cursorShape: Qt.OpenHandCursor
                    }
                    Item { id: dragProxy }
                }
            }
        }
    }
}
