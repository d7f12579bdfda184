// The Envelope Follower editor, in the modulator frame: Attack and Release over the scope of
// its output (dragging the scope sideways sets Attack, up and down Release), Hold and the
// detection mode below.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Screens
import Vemo.Main
import Vemo.ModulatorEditors

ModulatorModuleContainer {
    id: editor

    readonly property EnvelopeFollowerModuleViewModel follower: viewModel as EnvelopeFollowerModuleViewModel

    modulatorPageWidth: 18 * Theme.unitLength
    content: Component {
        Item {
            Column {
                anchors.centerIn: parent
                spacing: 0

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: Theme.unitLength

                    Repeater {
                        model: [
                            { name: "attack", parameter: editor.follower.attack },
                            { name: "release", parameter: editor.follower.release }
                        ]
                        ParameterSliderWithButton {
                            required property var modelData
                            objectName: modelData.name
                            parameter: modelData.parameter
                            sliderType: "topAttachedDial"
                            layout: "leading"
                            labelWidth: 4 * Theme.unitLength
                            hideMusicalKeyboard: true
                        }
                    }
                }
                ModulatorOscilloscopeView {
                    objectName: "scope"
                    anchors.horizontalCenter: parent.horizontalCenter
                    viewModel: editor.follower.oscilloscope
                    rate: editor.follower.attack
                    depth: editor.follower.release
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 0

                    HSpacer { size: 0.5 * Theme.unitLength; height: 1 }
                    ParameterSliderWithButton {
                        objectName: "hold"
                        anchors.verticalCenter: parent.verticalCenter
                        parameter: editor.follower.hold
                        sliderType: "bottomAttachedDial"
                        layout: "leading"
                        labelWidth: 4 * Theme.unitLength
                        hideMusicalKeyboard: true
                    }
                    ParameterPopUpList {
                        objectName: "mode"
                        anchors.verticalCenter: parent.verticalCenter
                        parameter: editor.follower.mode
                        layout: "leading"
                        titleWidth: 3 * Theme.unitLength
                        buttonWidth: 4.75 * Theme.unitLength
                    }
                    HSpacer { size: 0.125 * Theme.unitLength; height: 1 }
                }
            }
        }
    }
}
