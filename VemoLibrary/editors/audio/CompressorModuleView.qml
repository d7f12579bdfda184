// The Compressor editor: Threshold, Ratio and Knee beside Make Up and the transfer pad, the gain
// reduction meter with its resettable peak, and Attack, Release and Mix below.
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

    readonly property CompressorModuleViewModel compressor: viewModel as CompressorModuleViewModel

    contentWidth: 23 * Theme.unitLength
    content: Component {
        Item {
            anchors.fill: parent

            Column {
                anchors.centerIn: parent
                spacing: 0.75 * Theme.unitLength

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 0.25 * Theme.unitLength

                    Row {
                        anchors.verticalCenter: parent.verticalCenter

                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 0.25 * Theme.unitLength
                            transform: Translate { y: Theme.touchTarget / 2 }

                            Repeater {
                                model: [
                                    { name: "threshold", parameter: editor.compressor.threshold },
                                    { name: "ratio", parameter: editor.compressor.ratio },
                                    { name: "knee", parameter: editor.compressor.knee }
                                ]
                                ParameterSliderWithButton {
                                    required property var modelData
                                    objectName: modelData.name
                                    anchors.right: parent.right
                                    parameter: modelData.parameter
                                    sliderType: "leadingAttachedDial"
                                    layout: "leading"
                                    hideMusicalKeyboard: true
                                }
                            }
                        }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter

                            ParameterSliderWithButton {
                                objectName: "makeUp"
                                anchors.horizontalCenter: parent.horizontalCenter
                                parameter: editor.compressor.makeUp
                                sliderType: "topAttachedDial"
                                layout: "leading"
                                hideMusicalKeyboard: true
                            }
                            CompressorPad {
                                objectName: "pad"
                                anchors.horizontalCenter: parent.horizontalCenter
                                threshold: editor.compressor.threshold
                                ratio: editor.compressor.ratio
                                knee: editor.compressor.knee
                                makeUp: editor.compressor.makeUp
                            }
                        }
                    }
                    GainReductionMeter {
                        objectName: "meter"
                        anchors.verticalCenter: parent.verticalCenter
                        viewModel: editor.compressor.gainReduction
                        layout: "vertical"
                        labelWidth: 3.5 * Theme.unitLength
                        meterLength: 9.75 * Theme.unitLength
                        delimiterCount: 4
                    }
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter

                    ParameterSliderWithButton {
                        objectName: "attack"
                        anchors.verticalCenter: parent.verticalCenter
                        parameter: editor.compressor.attack
                        sliderType: "smallHorizontalDial"
                        layout: "leading"
                        labelWidth: 4 * Theme.unitLength
                        hideMusicalKeyboard: true
                    }
                    ParameterSliderWithButton {
                        objectName: "release"
                        anchors.verticalCenter: parent.verticalCenter
                        parameter: editor.compressor.release
                        sliderType: "smallHorizontalDial"
                        layout: "leading"
                        labelWidth: 4 * Theme.unitLength
                        hideMusicalKeyboard: true
                    }
                    HSpacer { size: 0.75 * Theme.unitLength; height: 1 }
                    ParameterSliderWithButton {
                        objectName: "mix"
                        anchors.verticalCenter: parent.verticalCenter
                        parameter: editor.compressor.mix
                        sliderType: "smallHorizontalDial"
                        layout: "leading"
                        labelWidth: 3.75 * Theme.unitLength
                        hideMusicalKeyboard: true
                    }
                }
            }
        }
    }
}
