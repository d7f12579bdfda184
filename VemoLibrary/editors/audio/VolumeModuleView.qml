// The Volume editor: Volume above Gain, both dials in decibels.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.AudioEditors

ModuleContainer {
    id: editor

    readonly property VolumeModuleViewModel editorModel: viewModel as VolumeModuleViewModel

    contentWidth: 5 * Theme.unitLength
    content: Component {
        Item {
            Column {
                anchors.centerIn: parent
                spacing: 1.75 * Theme.unitLength

                ParameterSliderWithButton {
                    objectName: "volumeDial"
                    anchors.horizontalCenter: parent.horizontalCenter
                    parameter: editor.editorModel.volume
                    sliderType: "dial"
                    layout: "top"
                    defaultParameterValues: ["-12", "-6"]
                    hideMusicalKeyboard: true
                }
                ParameterSliderWithButton {
                    objectName: "gainDial"
                    anchors.horizontalCenter: parent.horizontalCenter
                    parameter: editor.editorModel.gain
                    sliderType: "dial"
                    layout: "top"
                    defaultParameterValues: ["-6", "6"]
                    hideMusicalKeyboard: true
                }
            }
        }
    }
}
