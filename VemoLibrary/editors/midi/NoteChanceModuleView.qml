// The Note Chance editor: the log of the last seven notes judged (passed or blocked, the newest
// at the bottom), read from the kernel on every display frame, above the Chance dial.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.MidiEditors

ModuleContainer {
    id: editor

    readonly property NoteChanceModuleViewModel noteChance: viewModel as NoteChanceModuleViewModel

    contentWidth: 5 * Theme.unitLength
    content: Component {
        Item {
            id: body
            anchors.fill: parent
            readonly property real u: Theme.unitLength
            readonly property real textSize: 14 * Theme.zoomScalingFactor

            FrameAnimation {
                running: body.visible && editor.noteChance !== null
                onTriggered: editor.noteChance.pull()
            }

            Column {
                anchors.centerIn: parent
                spacing: 0.25 * body.u

                Rectangle {
                    objectName: "noteChanceLog"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: (3.25 + 2 * 0.625) * body.u
                    height: (8.25 + 0.25 + 0.375) * body.u
                    radius: Theme.commonCornerRadius
                    color: Theme.loggerBackground
                    layer.enabled: true

                    Column {
                        x: 0.625 * body.u
                        y: 0.25 * body.u
                        width: 3.25 * body.u
                        spacing: 0.25 * body.u

                        Text {
                            width: parent.width
                            height: body.u
                            text: qsTr("Log")
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            color: Theme.parameterTitle
                            font.pixelSize: body.textSize
                            font.weight: Font.Medium
                        }
                        Column {
                            width: parent.width
                            Repeater {
                                objectName: "noteChanceRows"
                                model: editor.noteChance ? editor.noteChance.historyRows : []
                                delegate: Item {
                                    required property var modelData
                                    width: parent.width
                                    height: body.u
                                    Text {
                                        objectName: "noteName"
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: modelData.name
                                        color: Theme.parameterValue
                                        font.family: Theme.consoleTextFont.family
                                        font.pixelSize: body.textSize
                                    }
                                    VemoIcon {
                                        objectName: "outcome"
                                        anchors.right: parent.right
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: 0.75 * body.u
                                        height: width
                                        name: modelData.passed ? "checkmark" : "xmark"
                                        color: Theme.parameterValue
                                    }
                                }
                            }
                        }
                    }
                }

                EditorDial {
                    objectName: "chanceDial"
                    anchors.horizontalCenter: parent.horizontalCenter
                    parameter: editor.noteChance.chance
                    defaultParameterValues: ["33.333333333333336", "66.66666666666667"]
                }
            }
        }
    }
}
