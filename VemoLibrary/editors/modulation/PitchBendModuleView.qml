// The Pitch Bend editor: the +Range and −Range dials beside the bend the kernel applies, read
// on every displayed frame.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.ModulatorEditors

ModuleContainer {
    id: editor

    readonly property PitchBendModuleViewModel pitchBend: viewModel as PitchBendModuleViewModel

    contentWidth: 7.5 * Theme.unitLength
    content: Component {
        Item {
            id: page

            Row {
                anchors.centerIn: parent
                anchors.horizontalCenterOffset: 0.375 * Theme.unitLength
                spacing: 0

                Column {
                    z: 1
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 1.75 * Theme.unitLength

                    Repeater {
                        model: [
                            { name: "positiveRange", parameter: editor.pitchBend.positiveRange },
                            { name: "negativeRange", parameter: editor.pitchBend.negativeRange }
                        ]
                        ParameterSliderWithButton {
                            required property var modelData
                            objectName: modelData.name
                            anchors.horizontalCenter: parent.horizontalCenter
                            parameter: modelData.parameter
                            sliderType: "dial"
                            layout: "top"
                            labelWidth: 4 * Theme.unitLength
                            defaultParameterValues: ["12", "24"]
                            hideMusicalKeyboard: true
                        }
                    }
                }
                PitchBendIndicator {
                    objectName: "bendIndicator"
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.verticalCenterOffset: 0.25 * Theme.unitLength
                    // Drawn 0.375u to the left of its place in the row.
                    transform: Translate { x: -0.375 * Theme.unitLength }
                    readout: editor.pitchBend.readout
                    upperBar: editor.pitchBend.upperBar
                    lowerBar: editor.pitchBend.lowerBar

                    FrameAnimation {
                        running: page.visible
                        onTriggered: editor.pitchBend.pullBend()
                    }
                }
            }
        }
    }
}
