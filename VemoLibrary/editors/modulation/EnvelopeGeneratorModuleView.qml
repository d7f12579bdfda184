// The Envelope Generator editor, in the modulator frame: the dials of the selected segment
// above the envelope graph, and Mode, Legato and Biased below it. A drag on the graph selects
// the segment it edits; the first segment is selected whenever the editor is made.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Screens
import Vemo.Main
import Vemo.ModulatorEditors

ModulatorModuleContainer {
    id: editor

    readonly property EnvelopeGeneratorModuleViewModel generator: viewModel as EnvelopeGeneratorModuleViewModel
    /// The graph's logic and the selected segment; kept across the frame's page switches.
    readonly property EnvelopeControl envelope: EnvelopeControl {
        activeHandleIndex: 0
        time1: editor.generator.time1
        level1: editor.generator.level1
        slope1: editor.generator.slope1
        time2: editor.generator.time2
        level2: editor.generator.level2
        slope2: editor.generator.slope2
        time3: editor.generator.time3
        level3: editor.generator.level3
        slope3: editor.generator.slope3
        width: 26 * Theme.unitLength
        height: 8.75 * Theme.unitLength
        unitLength: Theme.unitLength
        normalHandleWidth: Theme.normalHandleWidth
        mediumHandleWidth: Theme.mediumHandleWidth
        touchTarget: Theme.touchTarget
    }

    modulatorPageWidth: 28 * Theme.unitLength
    content: Component {
        Item {
            Column {
                anchors.centerIn: parent
                width: 26 * Theme.unitLength
                spacing: 0

                // The selected segment's time, level and slope: first, centre and last.
                Item {
                    id: dialRow
                    objectName: "segmentDials"
                    width: parent.width
                    height: childrenRect.height

                    Repeater {
                        model: editor.envelope.selectedSegmentParameters
                        ParameterSliderWithButton {
                            required property var modelData
                            required property int index
                            objectName: ["time", "level", "slope"][index]
                            x: index * (dialRow.width - width) / 2
                            parameter: modelData
                            sliderType: "topAttachedDial"
                            layout: "leading"
                            hideMusicalKeyboard: true
                        }
                    }
                }
                EnvelopeControlView {
                    objectName: "envelopeControl"
                    control: editor.envelope
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 0

                    ParameterPopUpList {
                        objectName: "mode"
                        anchors.verticalCenter: parent.verticalCenter
                        parameter: editor.generator.mode
                        layout: "leading"
                        titleWidth: 3 * Theme.unitLength
                        buttonWidth: 6 * Theme.unitLength
                    }
                    HSpacer { size: 1.5 * Theme.unitLength; height: 1 }
                    ParameterToggle {
                        objectName: "legato"
                        anchors.verticalCenter: parent.verticalCenter
                        parameter: editor.generator.legato
                        layout: "leading"
                        titleWidth: 3 * Theme.unitLength
                    }
                    HSpacer { size: Theme.unitLength; height: 1 }
                    ParameterToggle {
                        objectName: "biased"
                        anchors.verticalCenter: parent.verticalCenter
                        parameter: editor.generator.biased
                        layout: "leading"
                        titleWidth: 3 * Theme.unitLength
                    }
                }
            }
        }
    }
}
