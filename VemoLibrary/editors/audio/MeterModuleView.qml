// The Meter editor: the highest peak since the last reset (tap it to reset), over the left and
// right bars on a 60 dB scale with a tick every 10 dB and a dot at each channel's held peak;
// red once a held peak passes 0 dB. Redrawn from the kernel on every display frame.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.AudioEditors

ModuleContainer {
    id: editor

    readonly property MeterModuleViewModel editorModel: viewModel as MeterModuleViewModel

    contentWidth: 4 * Theme.unitLength
    content: Component {
        Item {
            id: body

            readonly property real trackHeight: 13.25 * Theme.unitLength
            readonly property real barWidth: 0.25 * Theme.unitLength

            component Track: Rectangle {
                width: 0.5 * Theme.unitLength
                height: body.trackHeight
                radius: width / 2
                color: Theme.controlBackground

                Repeater {
                    model: 5
                    Rectangle {
                        required property int index
                        width: parent.width
                        height: 1
                        y: (index + 1) * body.trackHeight / 6 - 0.5
                        color: Theme.grid
                    }
                }
            }
            component Bar: Item {
                required property real level
                required property real heldLevel
                required property bool isClipping
                readonly property real dotOffset:
                    editor.editorModel.dotOffset(heldLevel, body.trackHeight, body.barWidth)

                width: body.barWidth
                height: body.trackHeight

                Rectangle {
                    objectName: "bar"
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: body.trackHeight * parent.level
                    radius: width / 2
                    color: parent.isClipping ? Theme.meterRed : Theme.controlForeground
                }
                Rectangle {
                    objectName: "heldDot"
                    visible: parent.dotOffset > 0
                    y: parent.height - body.barWidth - parent.dotOffset
                    width: body.barWidth
                    height: body.barWidth
                    radius: width / 2
                    color: parent.isClipping ? Theme.meterRed : Theme.controlForeground
                }
            }

            Component.onCompleted: editor.editorModel.pull()
            FrameAnimation {
                running: body.visible
                onTriggered: editor.editorModel.pull()
            }

            // No layer: at most zooms Qt 6.4's software renderer leaves a layer black wherever
            // nothing covers it.
            Column {
                anchors.centerIn: parent

                VemoButton {
                    objectName: "readingButton"
                    rectangularContentShape: true
                    anchors.horizontalCenter: parent.horizontalCenter
                    releaseAnimation: Motion.controlRelease
                    onEnded: editor.editorModel.resetMaxPeak()

                    Text {
                        objectName: "reading"
                        width: 3 * Theme.unitLength
                        height: Theme.touchTarget
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: editor.editorModel.reading
                        font: Theme.meterValueFont
                        color: editor.editorModel.isClipping ? Theme.meterRed : Theme.parameterValue
                    }
                }
                Item {
                    objectName: "meterScale"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: tracks.width
                    height: body.trackHeight

                    Row {
                        id: tracks
                        spacing: 0.125 * Theme.unitLength
                        Track {}
                        Track {}
                    }
                    Row {
                        anchors.centerIn: parent
                        spacing: 0.375 * Theme.unitLength
                        Bar {
                            objectName: "leftBar"
                            level: editor.editorModel.leftLevel
                            heldLevel: editor.editorModel.leftHeldLevel
                            isClipping: editor.editorModel.isLeftClipping
                        }
                        Bar {
                            objectName: "rightBar"
                            level: editor.editorModel.rightLevel
                            heldLevel: editor.editorModel.rightHeldLevel
                            isClipping: editor.editorModel.isRightClipping
                        }
                    }
                }
                Item { width: 1; height: Theme.unitLength }
            }
        }
    }
}
