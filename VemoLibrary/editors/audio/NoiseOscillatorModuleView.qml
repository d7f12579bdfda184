// The Noise Oscillator editor: the noise type above the level dial.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.AudioEditors

ModuleContainer {
    id: editor

    readonly property NoiseOscillatorModuleViewModel editorModel:
        viewModel as NoiseOscillatorModuleViewModel

    contentWidth: 5 * Theme.unitLength
    content: Component {
        Item {
            Column {
                anchors.centerIn: parent
                spacing: 2 * Theme.unitLength

                ParameterPopUpList {
                    objectName: "typeList"
                    anchors.horizontalCenter: parent.horizontalCenter
                    parameter: editor.editorModel.type
                    layout: "top"
                    listWidth: 4.5 * Theme.unitLength
                }
                ParameterSliderWithButton {
                    objectName: "levelDial"
                    anchors.horizontalCenter: parent.horizontalCenter
                    parameter: editor.editorModel.level
                    sliderType: "dial"
                    layout: "top"
                    defaultParameterValues: ["50"]
                    hideMusicalKeyboard: true
                }
            }
        }
    }
}
