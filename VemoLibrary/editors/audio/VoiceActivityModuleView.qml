// The Voice Activity editor: for each of the eight voices a left and a right level bar (red at
// full scale) and, below them, the voice's last note with its velocity, underlined while the
// note sounds. The levels are pulled on every display frame; the notes arrive from the module's
// record drain.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.AudioEditors

ModuleContainer {
    id: editor

    readonly property VoiceActivityModuleViewModel editorModel:
        viewModel as VoiceActivityModuleViewModel

    contentWidth: (2 * (editorModel ? editorModel.lanePolyphony : 8) + 1) * Theme.unitLength
    content: Component {
        Item {
            id: body

            readonly property real u: Theme.unitLength

            Component.onCompleted: editor.editorModel.pullLevels()
            FrameAnimation {
                running: body.visible
                onTriggered: editor.editorModel.pullLevels()
            }

            // Padded by 2u above and 0.5u at the sides, the whole centred in the content. No
            // layer: at most zooms Qt 6.4's software renderer leaves a layer black wherever
            // nothing covers it.
            Item {
                anchors.centerIn: parent
                width: 2 * editor.editorModel.lanePolyphony * body.u + body.u
                height: 15 * body.u

                Column {
                    x: 0.5 * body.u
                    y: 2 * body.u
                    spacing: body.u

                    Item {
                        objectName: "meters"
                        width: 2 * editor.editorModel.lanePolyphony * body.u
                        height: 9 * body.u

                        Repeater {
                            model: editor.editorModel.barOffsets.length
                            Rectangle {
                                required property int index
                                readonly property real level: editor.editorModel.levels[index]
                                objectName: "levelBar" + index
                                x: editor.editorModel.barOffsets[index] * body.u
                                y: parent.height - height
                                width: 0.1875 * body.u
                                height: level * parent.height
                                radius: 2
                                antialiasing: true
                                color: editor.editorModel.fullScaleBars[index] ? Theme.meterRed
                                                                               : Theme.controlForeground
                            }
                        }
                    }
                    Row {
                        objectName: "noteRow"
                        height: 3 * body.u

                        Repeater {
                            model: editor.editorModel.noteActivity.notes
                            Column {
                                required property var modelData
                                required property int index
                                objectName: "noteCell" + index
                                width: 2 * body.u
                                spacing: 0.5 * body.u

                                Text {
                                    id: title
                                    objectName: "noteTitle"
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: parent.modelData.title
                                    font: Theme.voiceActivityNoteFont
                                    color: Theme.parameterTitle

                                    // Underlined while the note sounds.
                                    Rectangle {
                                        objectName: "noteUnderline"
                                        visible: title.parent.modelData.isOn
                                        x: (parent.width - width) / 2
                                        y: parent.baselineOffset + 2
                                        width: parent.contentWidth
                                        height: Math.max(1, Theme.thinLineThickness)
                                        color: parent.color
                                    }
                                }
                                Text {
                                    objectName: "noteVelocity"
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: parent.modelData.velocity
                                    font: Theme.voiceActivityVelocityFont
                                    color: Theme.parameterValue
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
