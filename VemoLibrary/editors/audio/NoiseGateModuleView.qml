// The Noise Gate editor: Threshold, Hysteresis, Attack/Hold/Release and Reduction, with the
// gain-reduction meter at the right.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.AudioEditors

ModuleContainer {
    id: editor

    readonly property NoiseGateModuleViewModel editorModel: viewModel as NoiseGateModuleViewModel

    contentWidth: 18.5 * Theme.unitLength
    content: Component {
        Item {
            component Slider: ParameterSliderWithButton {
                anchors.horizontalCenter: parent.horizontalCenter
                sliderType: "horizontal"
                layout: "leading"
                labelWidth: 4.75 * Theme.unitLength
                sliderLength: 9.75 * Theme.unitLength
                hideMusicalKeyboard: true
            }
            component Dial: ParameterSliderWithButton {
                anchors.verticalCenter: parent.verticalCenter
                sliderType: "dial"
                layout: "top"
                labelWidth: 4.75 * Theme.unitLength
                hideMusicalKeyboard: true
            }

            Row {
                anchors.centerIn: parent

                Item { width: 0.25 * Theme.unitLength; height: 1 }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 0.375 * Theme.unitLength

                    Slider { objectName: "thresholdSlider"; parameter: editor.editorModel.threshold }
                    Slider { objectName: "hysteresisSlider"; parameter: editor.editorModel.hysteresis }
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 0.25 * Theme.unitLength
                        Dial { objectName: "attackDial"; parameter: editor.editorModel.attack }
                        Dial { objectName: "holdDial"; parameter: editor.editorModel.hold }
                        Dial { objectName: "releaseDial"; parameter: editor.editorModel.release }
                    }
                    Slider { objectName: "reductionSlider"; parameter: editor.editorModel.reduction }
                }
                Item { width: 0.25 * Theme.unitLength; height: 1 }
                GainReductionMeter {
                    objectName: "gainReductionMeter"
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.verticalCenterOffset: -0.5 * Theme.unitLength
                    viewModel: editor.editorModel.gainReduction
                    layout: "vertical"
                    labelWidth: 2.5 * Theme.unitLength
                    meterLength: 12.25 * Theme.unitLength
                    delimiterCount: 5
                }
            }
        }
    }
}
