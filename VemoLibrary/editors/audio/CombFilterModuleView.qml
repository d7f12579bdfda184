// The Comb Filter editor: Mode with, below it, what sets the delay in that mode (the frequency
// dial, the two times, or nothing for Pitch); the Blend, F-Back and F-Forward sliders; the
// feedback filter and output high-pass dials.
// The gaps of Column and Row get a nominal cross size: positioners skip items of zero width
// or height.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Screens
import Vemo.Main
import Vemo.AudioEditors

ModuleContainer {
    id: editor

    readonly property CombFilterModuleViewModel comb: viewModel as CombFilterModuleViewModel

    contentWidth: 27.5 * Theme.unitLength
    content: Component {
        Item {
            anchors.fill: parent

            Row {
                anchors.centerIn: parent

                HSpacer { size: Theme.unitLength; height: 1 }
                Column {
                    objectName: "modeColumn"
                    anchors.verticalCenter: parent.verticalCenter
                    move: LayoutSwitchTransition { viewModel: editor.comb }

                    ParameterPopUpList {
                        objectName: "mode"
                        anchors.horizontalCenter: parent.horizontalCenter
                        parameter: editor.comb.mode
                        layout: "top"
                        listWidth: 5 * Theme.unitLength
                    }
                    VSpacer {
                        width: 1 // positioners skip items of no width
                        visible: editor.comb.showsFrequency
                        size: 4.375 * Theme.unitLength
                    }
                    ParameterSliderWithButton {
                        objectName: "frequency"
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: editor.comb.showsFrequency
                        parameter: editor.comb.frequency
                        sliderType: "dial"
                        layout: "top"
                        defaultParameterValues: ["261.6256"]
                        hideMusicalKeyboard: true
                    }
                    ParameterSliderWithButton {
                        objectName: "leftTime"
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: editor.comb.showsTimes
                        parameter: editor.comb.leftTime
                        sliderType: "smallDial"
                        layout: "top"
                        hideMusicalKeyboard: true
                    }
                    ParameterSliderWithButton {
                        objectName: "rightTime"
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: editor.comb.showsTimes
                        parameter: editor.comb.rightTime
                        sliderType: "smallDial"
                        layout: "top"
                        hideMusicalKeyboard: true
                    }
                }
                HSpacer { size: 0.5 * Theme.unitLength; height: 1 }
                Row {
                    anchors.verticalCenter: parent.verticalCenter

                    Repeater {
                        model: [
                            { name: "blend", parameter: editor.comb.blend, defaults: ["0"] },
                            { name: "feedback", parameter: editor.comb.feedback, defaults: [] },
                            { name: "feedforward", parameter: editor.comb.feedforward, defaults: [] }
                        ]
                        ParameterSliderWithButton {
                            required property var modelData
                            objectName: modelData.name
                            anchors.verticalCenter: parent.verticalCenter
                            parameter: modelData.parameter
                            sliderType: "vertical"
                            layout: "top"
                            sliderLength: 12.25 * Theme.unitLength
                            defaultParameterValues: modelData.defaults
                            hideMusicalKeyboard: true
                        }
                    }
                }
                HSpacer { size: 0.5 * Theme.unitLength; height: 1 }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 1.75 * Theme.unitLength

                    ParameterSliderWithButton {
                        objectName: "feedbackLowPassCutoff"
                        anchors.horizontalCenter: parent.horizontalCenter
                        parameter: editor.comb.feedbackLowPassCutoff
                        sliderType: "dial"
                        layout: "top"
                        hideMusicalKeyboard: true
                    }
                    ParameterSliderWithButton {
                        objectName: "outputHighPassCutoff"
                        anchors.horizontalCenter: parent.horizontalCenter
                        parameter: editor.comb.outputHighPassCutoff
                        sliderType: "dial"
                        layout: "top"
                        hideMusicalKeyboard: true
                    }
                }
                HSpacer { size: 0.5 * Theme.unitLength; height: 1 }
            }
        }
    }
}
