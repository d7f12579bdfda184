// The Chorus editor: the two LFO rates above the pad that sets both at once (Rate 1 across,
// Rate 2 up), and Intensity and Mix beside them.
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

    readonly property ChorusModuleViewModel chorus: viewModel as ChorusModuleViewModel

    contentWidth: 23.5 * Theme.unitLength
    content: Component {
        Item {
            anchors.fill: parent

            Row {
                anchors.centerIn: parent

                HSpacer { size: 0.5 * Theme.unitLength; height: 1 }
                Column {
                    anchors.verticalCenter: parent.verticalCenter

                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 0.25 * Theme.unitLength

                        ParameterSliderWithButton {
                            objectName: "rate1"
                            anchors.verticalCenter: parent.verticalCenter
                            parameter: editor.chorus.rate1
                            sliderType: "topAttachedDial"
                            layout: "leading"
                            hideMusicalKeyboard: true
                        }
                        ParameterSliderWithButton {
                            objectName: "rate2"
                            anchors.verticalCenter: parent.verticalCenter
                            parameter: editor.chorus.rate2
                            sliderType: "topAttachedDial"
                            layout: "leading"
                            hideMusicalKeyboard: true
                        }
                    }
                    XYControl {
                        objectName: "rates"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 17 * Theme.unitLength
                        height: 12.25 * Theme.unitLength
                        xParameter: editor.chorus.rate1
                        yParameter: editor.chorus.rate2
                    }
                }
                HSpacer { size: 0.5 * Theme.unitLength; height: 1 }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 1.75 * Theme.unitLength

                    ParameterSliderWithButton {
                        objectName: "intensity"
                        anchors.horizontalCenter: parent.horizontalCenter
                        parameter: editor.chorus.intensity
                        sliderType: "dial"
                        layout: "top"
                        hideMusicalKeyboard: true
                    }
                    ParameterSliderWithButton {
                        objectName: "mix"
                        anchors.horizontalCenter: parent.horizontalCenter
                        parameter: editor.chorus.mix
                        sliderType: "dial"
                        layout: "top"
                        hideMusicalKeyboard: true
                    }
                }
            }
        }
    }
}
