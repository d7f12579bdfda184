// The Distortion editor: Drive and Asymmetry over the transfer curve (drag across for the
// drive, up or down for the asymmetry) and the Type list on the left; Output and Mix on the
// right.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.AudioEditors

ModuleContainer {
    id: editor

    readonly property DistortionModuleViewModel distortion: viewModel as DistortionModuleViewModel

    contentWidth: 23 * Theme.unitLength
    content: Component {
        Item {
            anchors.fill: parent

            Row {
                anchors.centerIn: parent

                Item { width: 0.5 * Theme.unitLength; height: 1 }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    transform: Translate { y: 0.25 * Theme.unitLength }

                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter

                        Item { width: 0.25 * Theme.unitLength; height: 1 }
                        ParameterSliderWithButton {
                            objectName: "drive"
                            parameter: editor.distortion.drive
                            sliderType: "topAttachedDial"
                            layout: "leading"
                            labelWidth: 4.75 * Theme.unitLength
                            hideMusicalKeyboard: true
                        }
                        Item { width: Theme.unitLength; height: 1 }
                        ParameterSliderWithButton {
                            objectName: "asymmetry"
                            parameter: editor.distortion.asymmetry
                            sliderType: "topAttachedDial"
                            layout: "leading"
                            labelWidth: 5 * Theme.unitLength
                            hideMusicalKeyboard: true
                        }
                    }
                    DistortionGraphView {
                        objectName: "graph"
                        anchors.horizontalCenter: parent.horizontalCenter
                        viewModel: editor.distortion.functionGraph
                        drive: editor.distortion.drive
                        asymmetry: editor.distortion.asymmetry
                    }
                    ParameterPopUpList {
                        objectName: "type"
                        anchors.horizontalCenter: parent.horizontalCenter
                        parameter: editor.distortion.type
                        layout: "leading"
                        titleWidth: 2.5 * Theme.unitLength
                        buttonWidth: 8.5 * Theme.unitLength
                    }
                }
                Item { width: 0.25 * Theme.unitLength; height: 1 }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 1.875 * Theme.unitLength
                    transform: Translate { y: -Theme.unitLength }

                    ParameterSliderWithButton {
                        objectName: "output"
                        anchors.horizontalCenter: parent.horizontalCenter
                        parameter: editor.distortion.output
                        sliderType: "smallDial"
                        layout: "top"
                        hideMusicalKeyboard: true
                    }
                    ParameterSliderWithButton {
                        objectName: "mix"
                        anchors.horizontalCenter: parent.horizontalCenter
                        parameter: editor.distortion.mix
                        sliderType: "dial"
                        layout: "top"
                        hideMusicalKeyboard: true
                    }
                }
            }
        }
    }
}
